/*
 * While the component is enabled, a callback on the renderer's beforeDraw copies its points, width
 * and colour into the draw queue.
 */
#include "engine/fx/line_renderer.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<LineRenderer>("LineRenderer")
        .field("points", &LineRenderer::points)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("worldSpace", &LineRenderer::worldSpace);
    return true;
}();
}  // namespace

void LineRenderer::onEnable() {
    Renderer* renderer = world().service<Renderer>();
    if (!renderer) return;
    drawing_ = renderer->beforeDraw.subscribe([this](DrawQueue& queue) {
        // Written as a negation so that a NaN width is turned away along with zero and negative
        // ones.
        if (points.size() < 2 || !(width > 0)) return;
        QueuedLine line{points, width, color};
        if (!worldSpace)
            for (glm::vec3& p : line.points) p = transform().transformPoint(p);
        queue.lines.push_back(std::move(line));
    });
}

void LineRenderer::onDisable() {
    // A zero drawing_ means onEnable found no renderer, so there is nothing to unsubscribe.
    if (Renderer* renderer = world().service<Renderer>(); renderer && drawing_) renderer->beforeDraw.unsubscribe(drawing_);
    drawing_ = 0;
}

}  // namespace quarn
