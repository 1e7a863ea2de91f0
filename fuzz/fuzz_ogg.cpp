// OGG Vorbis clips, loaded from a file as the game loads them.
#include "FuzzFolders.h"
#include "platform/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    AudioClip::Load(FuzzFolders::WriteContent("sounds/fuzz.ogg", data, size));
    return 0;
}
