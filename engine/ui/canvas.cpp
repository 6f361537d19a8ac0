/*
 * Works out how many screen pixels one canvas unit covers and, by dividing by that, how large the
 * canvas is in its own units. Enabling and disabling the component enters it in and takes it out
 * of the UI system, if the world has that service. The scale modes and fields are registered by
 * name during static initialisation.
 */
#include "engine/ui/canvas.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {
const bool registered = [] {
    reflectEnum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                     {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
                                                     {"Expand", CanvasScaleMode::Expand}});
    reflectComponent<Canvas>("Canvas")
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder);
    return true;
}();
}  // namespace

float Canvas::scaleFor(glm::vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // A zero or negative side has no usable ratio or logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    // Blending in log space keeps the scale symmetric: half way between x2 and x0.5 is x1.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Reference 1280x720 on a 1920x720 screen: the ratios are 1.5 and 1, so Expand gives 1 and the
    // canvas is 1920x720 units.
    if (scaleMode == CanvasScaleMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    const float match = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For that same screen a match of 0.5 gives the square root of 1.5, about 1.22.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::size() const {
    const UiSystem* ui = world().service<UiSystem>();
    // Without a UI system the reference stands in for the screen, which makes both ratios 1.
    const glm::vec2 screen = ui ? ui->safeArea().size : referenceResolution;
    return screen / scaleFor(screen);
}

void Canvas::onEnable() {
    if (auto* ui = world().service<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = world().service<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace quarn
