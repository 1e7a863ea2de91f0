// Texture files (the UI and font atlases): the header against the size an index names, then the texels;
// and the UI atlas loaded whole from its index and such a file.
#include "FuzzFolders.h"
#include "platform/SpriteAtlas.h"
#include "platform/render/TextureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> texels;
    std::vector<std::vector<uint8_t>> below;
    std::string problem;
    TextureFile::Header header;
    if (TextureFile::ReadHeader(bytes, header, problem))
        TextureFile::Decode(bytes, header.width, header.height, header.channels, header.levels, texels, below, problem);
    TextureFile::Decode(bytes, 64, 64, 4, 3, texels, below, problem);
    static const std::string index = [] {
        const std::string text = "{\"image\": \"fuzz.texture\", \"width\": 64, \"height\": 64, \"sprites\": "
                                 "{\"white\": {\"x\": 0, \"y\": 0, \"w\": 4, \"h\": 4}}}";
        return FuzzFolders::WriteContent("ui/fuzz.json", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }();
    FuzzFolders::WriteContent("ui/fuzz.texture", data, size);
    SpriteAtlas atlas;
    atlas.Load(index, "");
    return 0;
}
