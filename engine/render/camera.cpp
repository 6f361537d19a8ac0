/*
 * Turns a camera's transform, lens and viewport rectangle into matrices, and uses them to convert
 * between world points and screen pixels. Both conversions go through the same viewport, view and
 * projection helpers, so they agree on handedness and clip range. Enabling and disabling the
 * component enters it in the renderer's scene or withdraws it.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace quarn {

namespace {
// Runs while static objects are initialised, so no code has to call the registration; the bool
// only carries the call.
const bool registered = [] {
    reflectEnum<CameraClear>("CameraClear", {{"SolidColor", CameraClear::SolidColor},
                                             {"Depth", CameraClear::Depth},
                                             {"Nothing", CameraClear::Nothing},
                                             {"Sky", CameraClear::Sky}});
    reflectComponent<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .field("cullingMask", &Camera::cullingMask);
    return true;
}();
}  // namespace

// A tagged camera ends the search at once; otherwise the strict comparison keeps the first one
// found among equal depths.
Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    for (Camera* camera : world.objectsOfType<Camera>()) {
        if (camera->gameObject().compareTag("MainCamera")) return camera;
        if (!best || camera->depth < best->depth) best = camera;
    }
    return best;
}

// Inverts rotation and position alone: the object's scale is left out, so scaling it does not
// stretch the view.
glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1), -t.position());
}

// Left-handed with clip depth from -1 to 1, which suits a view along +z. The floor on aspect
// avoids a division by zero when the viewport has no width.
glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), std::max(aspect, 1e-4f), nearClipPlane, farClipPlane);
}

glm::vec4 Camera::viewportPixels(glm::ivec2 screen) const {
    return {rect.x * float(screen.x), rect.y * float(screen.y), rect.z * float(screen.x), rect.w * float(screen.y)};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::ivec2 screen) const {
    const glm::vec4 viewport = viewportPixels(screen);
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix(viewport.z / std::max(viewport.w, 1.0f)) * eye;
    // Dividing by w gives -1 to 1 across the viewport; a w near zero is replaced to keep the
    // result finite. Behind the camera w is negative, so x and y come out mirrored: check that the
    // returned z is positive before using them.
    const glm::vec2 ndc = glm::vec2(clip) / (std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f);
    return {viewport.x + (ndc.x + 1) * 0.5f * viewport.z, viewport.y + (ndc.y + 1) * 0.5f * viewport.w, eye.z};
}

// Unprojects the pixel at clip depths -1 and 1 and joins the two points, so the ray starts on the
// near plane, not at the eye. In a full viewport 800 pixels wide, x 600 becomes 600 / 800 * 2 - 1
// = 0.5.
Ray Camera::screenPointToRay(glm::vec2 pixel, glm::ivec2 screen) const {
    const glm::vec4 viewport = viewportPixels(screen);
    const glm::vec2 ndc{(pixel.x - viewport.x) / std::max(viewport.z, 1.0f) * 2 - 1,
                        (pixel.y - viewport.y) / std::max(viewport.w, 1.0f) * 2 - 1};
    const glm::mat4 inverse =
        glm::inverse(projectionMatrix(viewport.z / std::max(viewport.w, 1.0f)) * viewMatrix());
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

void Camera::onEnable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().cameras.add(*this);
}

void Camera::onDisable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().cameras.remove(*this);
}

}  // namespace quarn
