#pragma once
// A full-screen colour overlay that fades in, holds, tells everyone waiting on `Switch` at the middle
// of the hold, and fades out: every stage change of the drop happens behind it.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/dropin/fader_switch.h"

namespace quarn {
class Image;
}

namespace quarn::game::Verrine {

class ScreenFader : public Component {
public:
    // Process-wide, like the stage changes it carries.
    static FaderSwitch Switch;
    // The scene's fader: the one created last, else the first found.
    static ScreenFader* Instance(World& world);
    static ScreenFader* Instance();

    Ref<Image> fadeImage;  // taken from the fader's own object at creation
    float fadeSpeed = 1;   // seconds for the fade in, and again for the fade out
    Color fadeColor{0, 0, 0, 1};  // only its red, green and blue: the fade drives the alpha
    float fadeDelay = 0;   // seconds held at full cover; every Fade sets it

    void awake() override;
    void onDisable() override;

    // Starts a fade that holds `time` seconds at full cover, replacing one in progress.
    void Fade(float time);
    bool fading() const;

private:
    Routine fade();
    void applyAlpha(float alpha);
    void blockTouches(bool block);
};

}  // namespace quarn::game::Verrine
