#include "game/dropin/screen_fader.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/image.h"
#include "game/dropin/scene_instance.h"
#include "game/state/game_world.h"

namespace quarn::game::Verrine {

namespace {

constexpr const char* kFadeRoutine = "fade";

const bool registered = [] {
    reflectComponent<ScreenFader>("ScreenFader")
        .field("fadeSpeed", &ScreenFader::fadeSpeed)
        .field("fadeColor", &ScreenFader::fadeColor)
        .field("fadeDelay", &ScreenFader::fadeDelay)
        .method("Fade", &ScreenFader::Fade);
    return true;
}();

}  // namespace

FaderSwitch ScreenFader::Switch;

ScreenFader* ScreenFader::Instance(World& world) { return SceneInstance<ScreenFader>::of(world); }
ScreenFader* ScreenFader::Instance() {
    World* world = currentWorld();
    return world ? Instance(*world) : nullptr;
}

// The overlay may sit on a child kept hidden between fades, so it costs no drawing then.
void ScreenFader::awake() {
    fadeImage = gameObject().getComponentInChildren<Image>(true);
    SceneInstance<ScreenFader>::set(world(), *this);
}

// A fade cut short (its object switched off) must not leave the overlay taking touches.
void ScreenFader::onDisable() { blockTouches(false); }

void ScreenFader::Fade(float time) {
    fadeDelay = time;
    if (Image* overlay = fadeImage.get()) overlay->gameObject().setActive(true);
    restartRoutine(kFadeRoutine, fade());
}

bool ScreenFader::fading() const { return isRoutineRunning(kFadeRoutine); }

Routine ScreenFader::fade() {
    blockTouches(true);
    float alpha = 0;
    applyAlpha(alpha);
    co_await nextFrame();
    while ((alpha += world().time().deltaTime / fadeSpeed) <= 1) {
        applyAlpha(alpha);
        co_await nextFrame();
    }
    applyAlpha(1);  // the hold is behind full cover, not the last step short of it
    co_await waitSeconds(fadeDelay * 0.5);
    Switch.invoke();
    co_await waitSeconds(fadeDelay * 0.5);
    alpha = 1;
    applyAlpha(alpha);
    co_await nextFrame();
    // What the fade uncovers can be touched as soon as it shows.
    blockTouches(false);
    while ((alpha -= world().time().deltaTime / fadeSpeed) >= 0) {
        applyAlpha(alpha);
        co_await nextFrame();
    }
    // Clear again: a hidden overlay costs nothing to draw.
    if (Image* overlay = fadeImage.get(); overlay && &overlay->gameObject() != &gameObject())
        overlay->gameObject().setActive(false);
}

void ScreenFader::applyAlpha(float alpha) {
    if (Image* overlay = fadeImage.get()) overlay->color = fadeColor.withAlpha(alpha);
}

void ScreenFader::blockTouches(bool block) {
    if (Image* overlay = fadeImage.get()) overlay->raycastTarget = block;
}

}  // namespace quarn::game::Verrine
