/*
 * Passes button presses and slider moves on to the diver, and turns the diver's stages into
 * objects switched on and off. In awake the diver receives a pointer to this component, and start
 * then takes the slider's range and value from the diver. After that ChangeUI decides what is
 * visible at each stage. That visibility is also an input: update looks at which drop button is
 * showing to choose what the key does, so hiding a button disarms the key for it as well.
 */
#include "game/dropin/sky_diver_ui.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_settings.h"
#include "engine/scene/reflection.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/dropin/screen_fader.h"

#include <fmt/core.h>

#include <cmath>

namespace quarn::game::Verrine::SkyDiver {

namespace {

// The jump key, or a pad's face button, presses whichever drop button is shown.
constexpr const char* kDropButton = "Jump";

// The constant is there for its initializer, which registers the types while the program's statics
// are set up.
const bool registered = [] {
    reflectEnum<InputType>("InputType",
                           {{"Joystick", InputType::Joystick}, {"Tilt", InputType::Tilt}, {"Touch", InputType::Touch}});
    reflectRecord<UIElements>("UIElements")
        .field("updownSlider", &UIElements::updownSlider)
        .field("jumpButton", &UIElements::jumpButton)
        .field("parachuteButton", &UIElements::parachuteButton)
        .field("perfectLanding", &UIElements::perfectLanding)
        .field("ControlsButton", &UIElements::ControlsButton)
        .field("inputControls", &UIElements::inputControls)
        .field("gravitySlider", &UIElements::gravitySlider);
    reflectComponent<SkyDiverUI>("SkyDiverUI")
        .field("inputType", &SkyDiverUI::inputType)
        .field("uiElements", &SkyDiverUI::uiElements)
        .field("TimerObject", &SkyDiverUI::TimerObject)
        .field("countDownAnimation", &SkyDiverUI::countDownAnimation)
        .field("timerText", &SkyDiverUI::timerText)
        .method("OnJumpButtonClick", &SkyDiverUI::OnJumpButtonClick)
        .method("OnParachuteButtonClick", &SkyDiverUI::OnParachuteButtonClick)
        .method("OnSliderValueChange", &SkyDiverUI::OnSliderValueChange)
        .method("OnSliderHandleClick", &SkyDiverUI::OnSliderHandleClick)
        .method("ChangeInputControls", &SkyDiverUI::ChangeInputControls)
        .method("ActiveInput", &SkyDiverUI::ActiveInput)
        .method("PerfectLand", &SkyDiverUI::PerfectLand)
        .method("OnSkipButtonClick", &SkyDiverUI::OnSkipButtonClick);
    return true;
}();

// An empty reference is skipped, so a layout may leave a widget out.
void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

// Asks for the state in the hierarchy, so a button under an inactive parent counts as hidden and
// the key does not press it.
bool shown(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

}  // namespace

// Fractions are dropped, not rounded. Zero, negative times and NaN all fail the comparison and
// give "00 : 00". Minutes do not roll over into hours: 3600 s is "60 : 00".
std::string formatTimer(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(std::floor(seconds)) : 0;
    return fmt::format("{:02} : {:02}", whole / 60, whole % 60);
}

// Looked up afresh on each call and possibly null, so callers test the result before using it.
SkyDiver* SkyDiverUI::diver() const { return SkyDiver::Instance(world()); }

// Known to the diver from its creation, so a lobby whose wait ends on its first frame finds it.
void SkyDiverUI::awake() {
    if (SkyDiver* body = diver()) body->uiController = this;
}

// The fog goes off even when there is no diver; only the slider needs one.
void SkyDiverUI::start() {
    if (auto* settings = world().findObjectOfType<RenderSettings>()) settings->fog = false;
    SkyDiver* body = diver();
    if (!body) return;
    if (Slider* slider = uiElements.gravitySlider.get()) {
        slider->minValue = body->verticalSpeedMin;
        slider->maxValue = body->verticalSpeedMax;
        // Set without notifying, so that showing the diver's own speed is not reported as a change
        // made by the player.
        slider->setValueWithoutNotify(body->verticalSpeed);
    }
}

void SkyDiverUI::update() {
    auto* input = world().service<Input>();
    if (!input || !input->getButtonDown(kDropButton)) return;
    // The else keeps one press to one action: if the jump brings up the parachute button at once,
    // the same press does not also open the canopy.
    if (shown(uiElements.jumpButton)) OnJumpButtonClick();
    else if (shown(uiElements.parachuteButton)) OnParachuteButtonClick();
}

void SkyDiverUI::OnJumpButtonClick() {
    if (SkyDiver* body = diver()) body->JumpButton();
}

void SkyDiverUI::OnParachuteButtonClick() {
    if (SkyDiver* body = diver()) body->ParachuteButton();
}

// The value is written as it stands, so its limits are those start gave the slider.
void SkyDiverUI::OnSliderValueChange() {
    SkyDiver* body = diver();
    Slider* slider = uiElements.gravitySlider.get();
    if (body && slider) body->verticalSpeed = slider->value;
}

void SkyDiverUI::OnSliderHandleClick() { world().log().debug("i am here"); }

// An index outside the list keeps the old choice and leaves the chooser on screen. A valid one,
// such as 1 for Tilt, is only remembered here; ChangeUI shows the control when the canopy opens.
void SkyDiverUI::ChangeInputControls(int Index) {
    if (Index < 0 || Index >= static_cast<int>(uiElements.inputControls.size())) return;
    inputType = static_cast<InputType>(Index);
    show(uiElements.ControlsButton, false);
}

// Shows one control without hiding the others or changing inputType.
void SkyDiverUI::ActiveInput(int id) {
    if (id >= 0 && id < static_cast<int>(uiElements.inputControls.size())) show(uiElements.inputControls[id], true);
}

// A negative value would become a huge unsigned one, so the single comparison covers both ends.
// Null when the list has no entry for the type.
GameObject* SkyDiverUI::chosenControl() const {
    const auto index = static_cast<std::size_t>(inputType);
    return index < uiElements.inputControls.size() ? uiElements.inputControls[index].get() : nullptr;
}

// Each case changes only what differs from the stage before, so the stages are expected in order,
// and a stage not listed leaves the screen as it is. Parachute and Ground both act on the control
// of the current inputType, so the choice must not change between them.
void SkyDiverUI::ChangeUI(States current) {
    GameObject* control = chosenControl();
    switch (current) {
        case States::Idle:
            show(uiElements.ControlsButton, true);
            show(uiElements.jumpButton, true);
            break;
        case States::FreeFall:
            show(uiElements.jumpButton, false);
            show(uiElements.ControlsButton, false);
            show(uiElements.parachuteButton, true);
            break;
        case States::Parachute:
            show(uiElements.parachuteButton, false);
            if (control) control->setActive(true);
            show(uiElements.updownSlider, true);
            break;
        case States::Ground:
            show(uiElements.updownSlider, false);
            // Switching the control off runs its onDisable, where a steering pad or tilt control
            // lets go of the axes.
            if (control) control->setActive(false);
            // Repeated here so that a landing straight from free fall leaves no parachute button
            // behind.
            show(uiElements.parachuteButton, false);
            break;
        default: break;
    }
}

void SkyDiverUI::PerfectLand() { show(uiElements.perfectLanding, true); }

// Only while the diver is still aboard, and once.
void SkyDiverUI::OnSkipButtonClick() {
    SkyDiver* body = diver();
    const bool aboard = body && (body->currentState == States::Idle || body->currentState == States::Stop);
    // A nonzero skip_ marks the skip as already asked for, and it is not set back to zero
    // afterwards.
    if (!aboard || skip_ != 0) return;
    // Subscribed before the fade starts, so the switch is heard however soon it comes.
    skip_ = ScreenFader::Switch.subscribe(*this, [this] { ScreenFader_Switch(); });
    if (ScreenFader* fader = ScreenFader::Instance(world())) fader->Fade(1);
}

// Leaves the shared event first, so later fades do not call this again, then switches off the
// whole display, which also stops update from reading the key.
void SkyDiverUI::ScreenFader_Switch() {
    ScreenFader::Switch.unsubscribe(skip_);
    world().log().debug("player icon and next controls");
    gameObject().setActive(false);
}

// Hides the timer at zero or below; the overload with a flag can keep "00 : 00" on screen.
void SkyDiverUI::ShowTimerText(float timeSec) { ShowTimerText(timeSec, timeSec > 0); }

void SkyDiverUI::ShowTimerText(float timeSec, bool isActive) {
    // The text is written before the object is shown, so an old time does not appear.
    writeTimer(formatTimer(timeSec));
    show(TimerObject, isActive);
}

// The description must be passed as a std::string: a bare literal converts to bool first and would
// pick the overload above.
void SkyDiverUI::ShowTimerText(float timeSec, const std::string& description) {
    writeTimer(formatTimer(timeSec) + " " + description);
    show(TimerObject, timeSec > 0);
}

void SkyDiverUI::writeTimer(const std::string& text) {
    if (Text* label = timerText.get()) label->text = text;
}

void SkyDiverUI::PlayCounDownAnimation() { show(countDownAnimation, true); }

}  // namespace quarn::game::Verrine::SkyDiver
