/*
 * Opens, animates and closes the menu dialog. Both Show forms go through fill, which clears the
 * buttons' old actions before wiring the new ones. The plain form then leaves a target scale for
 * update to approach, while the sliding form goes to full scale at once and restarts the slide
 * controller. Dismiss shrinks the dialog to zero, and only on arrival are the actions dropped.
 * showReadiness follows each of these steps and each frame, so taps are accepted only at rest.
 */
#include "game/menus/ui_popup.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/ui_element_animation_controller.h"
#include "game/state/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<UIPopup>("UIPopup")
        .field("visibility", &UIPopup::visibility)
        .field("timeToScale", &UIPopup::timeToScale)
        .method("Dismiss", &UIPopup::Dismiss);
    return true;
}();

// Searches direct children only and returns the first match. A null parent gives null, so lookups
// can be chained without checks in between.
GameObject* childNamed(GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (Transform* child : parent->transform().children())
        if (child->gameObject().name == name) return &child->gameObject();
    return nullptr;
}

GameObject* firstChild(GameObject* parent) {
    if (!parent || parent->transform().children().empty()) return nullptr;
    return &parent->transform().children().front()->gameObject();
}

template <class T>
T* componentOf(GameObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

// How many of the three buttons a dialog type shows.
int buttonCount(UIPopupType type) {
    switch (type) {
        case UIPopupType::OneButtonPopup: return 1;
        case UIPopupType::TwoButtonPopup: return 2;
        case UIPopupType::ThreeButtonPopup: return 3;
        case UIPopupType::LoadingPopup: return 0;
    }
    return 0;
}

// Relies on the types being numbered from 0 to 3 without gaps; a type added after LoadingPopup
// needs this upper bound moved.
bool knownType(UIPopupType type) { return type >= UIPopupType::OneButtonPopup && type <= UIPopupType::LoadingPopup; }

}  // namespace

// Expects the title and description under the dialog's first child, but the Buttons container
// directly under the dialog. Each button's label sits on that button's first child. Whatever is
// not found stays null and is skipped later.
void UIPopup::awake() {
    GameObject& self = gameObject();
    canvasGroup = self.getComponent<CanvasGroup>();
    GameObject* panel = firstChild(&self);
    title = componentOf<Text>(childNamed(panel, "Title"));
    description = componentOf<Text>(childNamed(panel, "Description"));
    buttons = childNamed(&self, "Buttons");
    Ref<Button>* slots[] = {&button1, &button2, &button3};
    Ref<Text>* labels[] = {&button1Text, &button2Text, &button3Text};
    for (int i = 0; i < 3; ++i) {
        // Slot 0 looks for "Button1", slot 2 for "Button3".
        GameObject* object = childNamed(buttons.get(), "Button" + std::to_string(i + 1));
        *slots[i] = componentOf<Button>(object);
        *labels[i] = componentOf<Text>(firstChild(object));
    }
    uiCom = self.getComponent<UIElementAnimationController>();
    audioSource = self.getComponent<AudioSource>();
}

void UIPopup::Show(UIPopupType type, const std::string& titleText, const std::string& descriptionText,
                   const PopupButtons& buttonparams) {
    fill(type, titleText, descriptionText, buttonparams, true);
    setVisible(true);
    // Called here as well as in update, so the buttons are already closed to taps in the frame the
    // dialog opens.
    showReadiness();
    playOpeningSound();
}

void UIPopup::Show(PopupInEffects effect, UIPopupType type, const std::string& titleText,
                   const std::string& descriptionText, const PopupButtons& buttonparams) {
    // The canvas the dialog is drawn on; another canvas (the ad overlay's) may come first in the world.
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (!canvas) canvas = world().findObjectOfType<Canvas>();
    // Without a canvas the size is zero, and the slide starts at the origin whichever side is
    // asked for.
    const glm::vec2 size = canvas ? canvas->size() : glm::vec2(0);
    if (UIElementAnimationController* slide = uiCom.get()) {
        // The start lies one full canvas away on the chosen side: on a 1920 by 1080 canvas, Left
        // starts at x -1920 and Bottom at y -1080.
        switch (effect) {
            case PopupInEffects::Left: slide->SetStartPos({-size.x, 0, 0}); break;
            case PopupInEffects::Right: slide->SetStartPos({size.x, 0, 0}); break;
            case PopupInEffects::Top: slide->SetStartPos({0, size.y, 0}); break;
            case PopupInEffects::Bottom: slide->SetStartPos({0, -size.y, 0}); break;
        }
    }
    fill(type, titleText, descriptionText, buttonparams, false);
    // Set directly rather than through setVisible, which would start the scale animation on top of
    // the slide.
    visibility = true;
    isScaling = false;
    if (UIElementAnimationController* slide = uiCom.get()) {
        // Enabling restarts the slide even when it was left enabled.
        slide->setEnabled(false);
        slide->setEnabled(true);
    }
    // An earlier Dismiss leaves the scale at zero, so full size and opacity have to be restored
    // before the slide can be seen.
    applyScale(1);
    showReadiness();
    playOpeningSound();
}

// Visibility drops at once, so the buttons stop taking taps while the dialog is still shrinking;
// update carries the shrink to its end.
void UIPopup::Dismiss() {
    if (UIElementAnimationController* slide = uiCom.get()) slide->setEnabled(false);
    setVisible(false);
    showReadiness();
}

// Sets only the target. A call in mid-animation turns the dialog round from its current scale
// instead of restarting it.
void UIPopup::setVisible(bool visible) {
    visibility = visible;
    isScaling = true;
    targetScale = visible ? 1.0f : 0.0f;
}

// Undoes what a dialog with fewer buttons or a loading dialog has hidden. Listeners must go too:
// fill only adds them, so an earlier dialog's action would otherwise run along with the new one.
void UIPopup::ResetPopup() {
    if (GameObject* container = buttons.get()) container->setActive(true);
    for (const Ref<Button>* slot : {&button1, &button2, &button3}) {
        if (Button* button = slot->get()) {
            button->gameObject().setActive(true);
            button->onClick.removeAllListeners();
        }
    }
}

void UIPopup::fill(UIPopupType type, const std::string& titleText, const std::string& descriptionText,
                   const PopupButtons& buttonparams, bool clickOnSingleButton) {
    ResetPopup();
    if (!knownType(type)) return;
    if (Text* t = title.get()) t->text = titleText;
    if (Text* d = description.get()) d->text = descriptionText;
    if (type == UIPopupType::LoadingPopup) {
        // Hiding the container hides all three buttons together; the next ResetPopup brings it
        // back.
        if (GameObject* container = buttons.get()) container->setActive(false);
        return;
    }
    const int shown = buttonCount(type);
    // The lone button of a dialog that slides in acts without the click.
    const bool click = shown > 1 || clickOnSingleButton;
    const Ref<Button>* slots[] = {&button1, &button2, &button3};
    const Ref<Text>* labels[] = {&button1Text, &button2Text, &button3Text};
    for (int i = 0; i < 3; ++i) {
        Button* button = slots[i]->get();
        if (!button) continue;
        if (i >= shown) {
            button->gameObject().setActive(false);
            continue;
        }
        // A two-button dialog given one entry still shows its second button, without an action,
        // and logs a warning for button 2.
        if (i >= static_cast<int>(buttonparams.size())) {
            world().log().warning("Popup \"{}\" has no action for button {}", titleText, i + 1);
            continue;
        }
        const auto& [label, buttonAction] = buttonparams[static_cast<std::size_t>(i)];
        if (Text* text = labels[i]->get()) text->text = label;
        // The action is copied into the listener because buttonparams is a reference that may be
        // gone by the time of the tap. The sound comes before the action, and an empty action is
        // allowed.
        button->onClick.addListener([click, action = buttonAction] {
            if (click) SoundManager::ClickIfPresent();
            if (action) action();
        });
    }
}

void UIPopup::playOpeningSound() {
    if (AudioSource* source = audioSource.get()) source->play();
}

void UIPopup::applyScale(float scale) {
    currentScale = scale;
    transform().setLocalScale(glm::vec3(scale));
    // Opacity follows the scale within 0 to 1, so a dialog at scale 0.4 is drawn at alpha 0.4.
    if (CanvasGroup* group = canvasGroup.get()) group->alpha = std::clamp(scale, 0.0f, 1.0f);
}

void UIPopup::update() {
    // Animating first lets the frame in which the scale arrives also open the buttons.
    animateScale();
    showReadiness();
}

// Until the dialog has come to rest its buttons take no tap and are drawn greyed, so a dialog still on
// its way never looks ready to a finger that would miss its moving buttons.
void UIPopup::showReadiness() {
    if (CanvasGroup* group = canvasGroup.get()) group->interactable = atRest();
}

bool UIPopup::atRest() const {
    if (!visibility || isScaling) return false;
    const UIElementAnimationController* slide = uiCom.get();
    const auto* rect = gameObject().getComponent<RectTransform>();
    if (!slide || !slide->enabled() || !rect) return true;
    // The comparison is exact, so the buttons stay closed until the slide has put the dialog on
    // moveToPos itself, not merely near it. This also holds for a scaled-in dialog whose slide
    // controller is enabled.
    return rect->anchoredPosition == glm::vec2(slide->moveToPos);
}

void UIPopup::animateScale() {
    if (!isScaling) return;
    const float scale = math::smoothDamp(transform().localScale().x, targetScale, currentVelocity, timeToScale,
                                         std::numeric_limits<float>::infinity(), time().deltaTime);
    applyScale(scale);
    // On the way to 1, a scale of 0.98 keeps going, while 0.995 is within the 0.01 tolerance and
    // snaps to exactly 1.
    if (std::abs(scale - targetScale) >= kArrivalTolerance) return;
    applyScale(targetScale);
    isScaling = false;
    // The actions and whatever they captured are released only now. Dismiss is often called from
    // inside one of these listeners, so it leaves the list alone.
    if (targetScale == 0) ResetPopup();
}

}  // namespace quarn::game
