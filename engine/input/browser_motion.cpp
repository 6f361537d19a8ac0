/*
 * Fetches the three numbers the page keeps in window.quarn.gravity, if it has set them.
 */
#include "engine/input/browser_motion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace quarn {

std::optional<glm::vec3> browserGravity() {
#ifdef __EMSCRIPTEN__
    float reading[3] = {0, 0, 0};
    // HEAPF32 is indexed in floats, so the byte address is divided by four: 4096 becomes 1024.
    const int known = EM_ASM_INT({
        const g = window.quarn && window.quarn.gravity;
        if (!g) return 0;
        HEAPF32[($0 >> 2) + 0] = g[0];
        HEAPF32[($0 >> 2) + 1] = g[1];
        HEAPF32[($0 >> 2) + 2] = g[2];
        return 1;
    }, reading);
    if (known) return glm::vec3(reading[0], reading[1], reading[2]);
#endif
    return std::nullopt;
}

}  // namespace quarn
