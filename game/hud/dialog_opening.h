#pragma once
// Fades the HUD's dialog in over a moment of real time and keeps its buttons from taking touches until
// it is fully there, so that a tap meant for the previous dialog (the second tap of a quick double tap)
// cannot press whatever button of the new one has come to lie under the finger.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace quarn {
class CanvasGroup;
}

namespace quarn::game {

class DialogOpening : public Component {
public:
    float seconds = 0.2f;    // real seconds, so it also opens while the game is paused
    Ref<CanvasGroup> group;  // this object's own when left empty

    void awake() override;
    void update() override;

    // Starts the opening again: transparent and untouchable.
    void restart();
    bool opened() const { return elapsed_ >= seconds; }

private:
    void apply();

    float elapsed_ = 0;
};

}  // namespace quarn::game
