#include "platform/web/BrowserGraphics.h"

#ifdef __EMSCRIPTEN__
#include "platform/Log.h"
#include "platform/render/GlContext.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {
EM_BOOL ContextLost(int, const void*, void*) {
    Log::Info("Window: the browser took the graphics context away; the game waits for it");
    GlContext::MarkLost();
    emscripten_pause_main_loop();
    return EM_TRUE; // asks the browser for the context back
}

EM_BOOL ContextRestored(int, const void*, void*) {
    Log::Info("Window: the graphics context is back; rebuilding what the GPU held");
    // Meshes, textures, shaders and the UI's buffers compare generations and upload again when drawn.
    GlContext::MarkCreated();
    emscripten_resume_main_loop();
    return EM_TRUE;
}
} // namespace

void BrowserGraphics::FollowContextLoss() {
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, ContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, ContextRestored);
}
#else
void BrowserGraphics::FollowContextLoss() {}
#endif
