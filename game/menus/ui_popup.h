#pragma once
// The menu's modal dialog: a title, a text and up to three buttons filled per call. It opens by
// scaling up or by sliding in from a side, and closes only when one of its actions dismisses it. Its
// buttons take taps only while it is at rest.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menus/ui_types.h"

#include <string>

namespace quarn {
class AudioSource;
class Button;
class CanvasGroup;
class Text;
}  // namespace quarn

namespace quarn::game {

class UIElementAnimationController;

class UIPopup : public Component {
public:
    static constexpr float kArrivalTolerance = 0.01f;

    bool visibility = true;
    bool isScaling = false;
    float targetScale = 0;
    float currentScale = 0;
    float currentVelocity = 0;
    float timeToScale = 0.15f;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> title;
    Ref<Text> description;
    Ref<GameObject> buttons;
    Ref<Button> button1, button2, button3;
    Ref<Text> button1Text, button2Text, button3Text;
    Ref<UIElementAnimationController> uiCom;
    Ref<AudioSource> audioSource;

    void awake() override;
    void update() override;

    // Scales in.
    void Show(UIPopupType type, const std::string& titleText, const std::string& descriptionText,
              const PopupButtons& buttonparams);
    // Slides in from the given side of the canvas.
    void Show(PopupInEffects effect, UIPopupType type, const std::string& titleText,
              const std::string& descriptionText, const PopupButtons& buttonparams);
    void Dismiss();
    // All buttons active again and none with an action.
    void ResetPopup();
    bool isVisible() const { return visibility; }
    void setVisible(bool visible);

private:
    void fill(UIPopupType type, const std::string& titleText, const std::string& descriptionText,
              const PopupButtons& buttonparams, bool clickOnSingleButton);
    void playOpeningSound();
    void animateScale();
    void applyScale(float scale);
    void showReadiness();
    bool atRest() const;
};

}  // namespace quarn::game
