#pragma once
// A coloured built-in sprite stretched over the element's rectangle (nine-sliced when the sprite has
// borders), partly drawn when its fill amount is below 1: a bar, a column or a clock hand's sweep.
#include "engine/ui/graphic.h"

#include <string>

namespace quarn {

class SpriteSet;
struct Sprite;

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // a built-in sprite's name; empty is plain white
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // larger values draw thinner nine-slice borders

    void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) override;

private:
    const Sprite& resolveSprite(const UiDrawContext& context);
    // The sprite last looked up, and for which name: names rarely change between frames.
    std::string resolvedName_;
    const SpriteSet* resolvedFrom_ = nullptr;
    const Sprite* resolved_ = nullptr;
    bool warnedUnknownSprite_ = false;
};

}  // namespace quarn
