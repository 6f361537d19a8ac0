#pragma once
// The UI service: lays out every canvas, sends touches to the control under the finger (topmost in
// drawing order, through canvas groups' blocking and interactable flags), feeds typed text to the
// focused input field, and in its render stage fills the UiDrawList service with batched geometry.
// Add it after Input (it reads the touches Input has applied) and before the renderer.
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_font.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quarn {

class Canvas;
class InputField;
class Selectable;

enum class UiEditKey { Backspace, Submit, Cancel };

class UiSystem : public FrameStage {
public:
    // `extraSprites` join the built-in ones in the atlas (the game's icons drawn from its models).
    explicit UiSystem(World& world, const std::string& fontPath = UiFont::defaultPath(),
                      const std::vector<sprite_shapes::ShapeSpec>& extraSprites = {});
    ~UiSystem() override;

    void setScreenSize(glm::ivec2 size) { screenSize_ = size; }
    glm::ivec2 screenSize() const { return screenSize_; }
    // Pixels along each edge that a notch or rounded corner may hide: canvases lay out inside them.
    void setSafeInsets(const UiInsets& insets) { safeInsets_ = insets; }
    // The part of the screen the canvases lay out in, in pixels (y up).
    UiRect safeArea() const;

    // --- Input. The touch list of Input arrives here each frame; tests may call these directly. ---
    void pointer(int fingerId, TouchPhase phase, glm::vec2 screenPosition);
    void injectText(std::string_view utf8);
    void injectEditKey(UiEditKey key);

    // --- Queries, on a fresh layout ---
    void layout();
    // The object whose graphic takes a touch at this point (y from the bottom), or null.
    GameObject* raycast(glm::vec2 screenPosition);
    // The control a touch at this point would press, or null (also when the hit blocks without one).
    Selectable* controlAt(glm::vec2 screenPosition);
    bool isPointerOverUi(glm::vec2 screenPosition) { return raycast(screenPosition) != nullptr; }
    // The screen-pixel bounding box of an object laid out on a canvas, if it is on one and active.
    std::optional<UiRect> screenRect(const GameObject& object);

    InputField* focusedField() const;
    void focus(InputField* field);

    UiAtlas& atlas() { return atlas_; }
    const SpriteSet& sprites() const { return sprites_; }
    UiFont& font() { return font_; }
    const UiDrawList& drawList() const { return *drawList_; }

    // Canvases announce themselves when enabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    Stage stage() const override { return Stage::Interface; }
    void beginFrame() override;
    void render() override;

private:
    std::vector<Canvas*> canvasesInOrder() const;
    bool draw();

    World& world_;
    UiAtlas atlas_;
    SpriteSet sprites_;
    UiFont font_;
    UiDrawList* drawList_ = nullptr;
    UiLayout layout_;
    glm::ivec2 screenSize_{1280, 720};
    UiInsets safeInsets_;
    std::vector<Ref<Canvas>> canvases_;
    struct Press {
        Ref<Selectable> control;
        glm::vec2 landedAt{0};
    };
    // A finger lifted this close to where it landed has not moved: it presses what it landed on, even
    // when that control has moved from under it meanwhile (a dialog still growing into place).
    static constexpr float kStillFingerPixels = 8.0f;

    bool releasedOver(Selectable& control, const Press& press, glm::vec2 liftedAt);

    std::unordered_map<int, Press> pressed_;  // by finger
    Ref<InputField> focused_;
    bool warnedAtlasFull_ = false;
};

}  // namespace quarn
