#pragma once
// The CPU half of drawing the UI: every active canvas in sort order, then world labels and overlay
// labels, as one mesh in screen pixels (origin bottom left, y up). Runs without GL, so benchmarks and
// headless checks build the same mesh the renderer draws.
#include "platform/ui/UiMesh.h"

// Clears mesh and fills it for the current screen size.
void BuildUiFrame(UiMesh& mesh);
