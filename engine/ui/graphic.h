#pragma once
// Base of the visible UI elements (images, texts): a colour, whether touches stop on it, and the
// geometry it adds to the draw list in its own rectangle.
#include "engine/core/color.h"
#include "engine/scene/reflection.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_rect.h"

namespace quarn {

class UiAtlas;
class UiFont;
class UiMeshWriter;
class SpriteSet;

// What a graphic may draw with, for one canvas.
struct UiDrawContext {
    UiAtlas& atlas;
    UiFont& font;
    const SpriteSet& sprites;
    float pixelsPerUnit = 1;  // screen pixels per canvas unit
    bool atlasFull = false;   // a glyph found no room: the caller resets the atlas and draws again
};

class Graphic : public UiComponent {
public:
    Color color;
    bool raycastTarget = true;

    // Multiplied into the colour while a control shows a pressed or disabled state.
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }

    // Adds this graphic's shapes, in the element's own space, to the writer.
    virtual void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) = 0;

    UiRole uiRole() const override { return UiRole::Graphic; }

private:
    Color tint_;
};

}  // namespace quarn
