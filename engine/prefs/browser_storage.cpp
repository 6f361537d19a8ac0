#include "engine/prefs/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace quarn {

void keepCommittedDataInBrowser() {
#ifdef __EMSCRIPTEN__
    // The page's copy runs after this frame; a write during a copy starts another after it.
    EM_ASM({
        if (Module.quarnSyncData) Module.quarnSyncData();
    });
#endif
}

}  // namespace quarn
