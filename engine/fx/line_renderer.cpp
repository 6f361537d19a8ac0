/*
 * Hands the renderer a line each late update, built from the component's points, and registers the
 * component's fields for reflection.
 */
#include "engine/fx/line_renderer.h"

#include "engine/core/transform.h"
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

void LineRenderer::lateUpdate() {
    Renderer* renderer = world().service<Renderer>();
    if (!renderer || points.size() < 2 || !(width > 0)) return;
    // Works on a copy: transforming points itself would apply the object's transform again every
    // frame.
    QueuedLine line{points, width, color};
    if (!worldSpace)
        for (glm::vec3& p : line.points) p = transform().transformPoint(p);
    renderer->scene().queue.lines.push_back(std::move(line));
}

}  // namespace quarn
