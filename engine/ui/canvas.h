#pragma once
// The root of a screen-space UI tree: how canvas units map to screen pixels, and the drawing order
// among canvases (a higher sort order draws on top and is hit first).
#include "engine/ui/ui_component.h"

#include <glm/glm.hpp>

namespace quarn {

// Expand: the whole reference rectangle fits the screen at any aspect ratio (the smaller of the two
// ratios), and the canvas grows in the other direction; ScaleWithScreenSize blends the two ratios.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

class Canvas : public UiComponent {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    glm::vec2 referenceResolution{1280, 720};
    // ScaleWithScreenSize: 0 scales by the width ratio, 1 by the height ratio, between them a
    // logarithmic blend.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // ConstantPixelSize only
    int sortOrder = 0;

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFor(glm::vec2 screenSize) const;
    // The canvas size in canvas units, for the UI system's current screen size.
    glm::vec2 size() const;

    UiRole uiRole() const override { return UiRole::Canvas; }
    void onEnable() override;
    void onDisable() override;
};

}  // namespace quarn
