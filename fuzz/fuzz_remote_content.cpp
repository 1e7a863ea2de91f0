// The remote's content: the first byte picks the tutorial's hints (content/remote/tutorial.json, built
// into a headless scene) or the skin colours (content/data/RemoteSkins.json, painted); then the
// checker checks the remote's files.
#include "FuzzFolders.h"
#include "game/ContentChecker.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "remote/RemoteChecker.h"
#include "remote/RemoteSkins.h"
#include "screens/TutorialBuilder.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    if (size == 0) return 0;
    static SteppedClock clock;
    static Engine engine(clock);
    const bool tutorial = data[0] & 1;
    FuzzFolders::WriteContent(tutorial ? TutorialBuilder::FILE : RemoteSkins::FILE, data + 1, size - 1);
    if (tutorial) {
        TutorialBuilder::Build(engine.GetScene(), static_cast<RemoteController*>(nullptr));
        engine.GetScene().DestroyAllNow();
    } else {
        RemoteSkins::Forget();
        for (const char* name : {"Default", "Blue", "Red", ""})
            RemoteSkins::TextureFor(name);
    }
    ContentChecker checker(ContentFolder::Path());
    RemoteChecker::CheckAll(checker);
    return 0;
}
