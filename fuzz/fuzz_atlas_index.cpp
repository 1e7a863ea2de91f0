// The UI atlas index (content/ui/atlas.json): read, then asked for sprites by name.
#include "FuzzFolders.h"
#include "platform/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    const std::string path = FuzzFolders::WriteContent("ui/atlas.json", data, size);
    SpriteAtlas atlas;
    atlas.LoadIndex(path);
    for (const std::string& name : atlas.Names())
        atlas.Get(name);
    atlas.Has("panel");
    return 0;
}
