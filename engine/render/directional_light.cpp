/*
 * Makes the light's colour and intensity available to reflection, and adds the light to the
 * renderer's roster while it is enabled; without a Renderer service, enabling and disabling do
 * nothing.
 */
#include "engine/render/directional_light.h"

#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<DirectionalLight>("DirectionalLight")
        .field("color", &DirectionalLight::color)
        .field("intensity", &DirectionalLight::intensity);
    return true;
}();
}  // namespace

void DirectionalLight::onEnable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().lights.add(*this);
}

void DirectionalLight::onDisable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().lights.remove(*this);
}

}  // namespace quarn
