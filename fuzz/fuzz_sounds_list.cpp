// content/sounds/sounds.json, the clip list the audio service reads at start (the clips it names are
// mostly missing here).
#include "FuzzFolders.h"
#include "services/AudioController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    FuzzFolders::WriteContent(AudioController::CLIP_LIST_FILE, data, size);
    AudioController audio;
    audio.LoadAuthoredLists();
    return 0;
}
