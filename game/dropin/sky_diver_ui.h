#pragma once
// The drop's heads-up display: the lobby timer and count-down, the jump and parachute buttons, the
// descent slider, the choice of steering control and the chosen control while the canopy is open.
// It follows the diver's stages, and the jump key or a pad's button presses whichever of the two
// buttons is shown.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/dropin/sky_diver.h"

#include <string>
#include <vector>

namespace quarn {
class Slider;
class Text;
}  // namespace quarn

namespace quarn::game::Verrine::SkyDiver {

enum class InputType { Joystick = 0, Tilt = 1, Touch = 2 };

struct UIElements {
    Ref<GameObject> updownSlider;
    Ref<GameObject> jumpButton;
    Ref<GameObject> parachuteButton;
    Ref<GameObject> perfectLanding;
    Ref<GameObject> ControlsButton;
    std::vector<Ref<GameObject>> inputControls;  // one per InputType, in its order
    Ref<Slider> gravitySlider;
};

class SkyDiverUI : public Component {
public:
    InputType inputType = InputType::Joystick;
    UIElements uiElements;
    Ref<GameObject> TimerObject;
    Ref<GameObject> countDownAnimation;
    Ref<Text> timerText;

    void awake() override;
    void start() override;
    void update() override;

    void OnJumpButtonClick();
    void OnParachuteButtonClick();
    void OnSliderValueChange();
    void OnSliderHandleClick();
    void ChangeInputControls(int Index);
    void ActiveInput(int id);
    void ChangeUI(States current);
    void PerfectLand();
    void OnSkipButtonClick();
    void ScreenFader_Switch();
    void ShowTimerText(float timeSec);
    void ShowTimerText(float timeSec, bool isActive);
    void ShowTimerText(float timeSec, const std::string& description);
    void PlayCounDownAnimation();

private:
    SkyDiver* diver() const;
    GameObject* chosenControl() const;
    void writeTimer(const std::string& text);
    Subscription skip_ = 0;
};

// Whole minutes and seconds of a time, two digits each: 75 s is "01 : 15", 9.6 s is "00 : 09".
std::string formatTimer(float seconds);

}  // namespace quarn::game::Verrine::SkyDiver
