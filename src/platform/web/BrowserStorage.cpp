#include "platform/web/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

void BrowserStorage::Persist() {
#ifdef __EMSCRIPTEN__
    // web/pre.js queues the copy, so writes in quick succession never run two copies at once.
    EM_ASM({
        if (Module.zapwellPersist) Module.zapwellPersist();
    });
#endif
}
