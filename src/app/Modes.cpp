#include "app/Modes.h"

#include "app/UiSample.h"

#include <cstdio>

// Each showcase scene lives in its own file and adds its line here.
int RunMode(const AppOptions& options) {
    if (options.uiSample) return RunUiSample(options);
    std::fputs("zapwell: the game scene is not built yet\n", stderr);
    return 1;
}
