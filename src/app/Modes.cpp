#include "app/Modes.h"

#include "app/ContentCheck.h"
#include "app/Gallery.h"
#include "app/GameApp.h"
#include "app/PlaySound.h"
#include "app/Sandbox.h"
#include "app/UiSample.h"

// Each showcase scene lives in its own file and adds its line here; without one of their flags the
// game itself runs.
int RunMode(const AppOptions& options) {
    if (options.checkContent) return RunContentCheck(options);
    if (!options.playSound.empty()) return RunPlaySound(options);
    if (options.sandbox) return RunSandbox(options);
    if (options.uiSample) return RunUiSample(options);
    if (options.gallery) return RunGallery(options);
    return RunGame(options);
}
