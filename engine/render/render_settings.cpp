/*
 * Makes the scene's light, fog and sky values available to reflection and enrols the component
 * with the renderer while it is enabled.
 */
#include "engine/render/render_settings.h"

#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"

namespace quarn {

namespace {
// The variable exists so that its initialiser registers the fields at program start-up.
const bool registered = [] {
    reflectComponent<RenderSettings>("RenderSettings")
        .field("ambientLight", &RenderSettings::ambientLight)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("skyColor", &RenderSettings::skyColor)
        .field("horizonColor", &RenderSettings::horizonColor);
    return true;
}();
}  // namespace

// With no renderer service this does nothing; the renderer's constructor enrols the components
// that already exist.
void RenderSettings::onEnable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().settings.add(*this);
}

void RenderSettings::onDisable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().settings.remove(*this);
}

}  // namespace quarn
