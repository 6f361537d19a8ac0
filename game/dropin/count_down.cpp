/*
 * Counts down on its object's text, shows a closing word and switches the object off; enabling it
 * again replays the count. The count routine sets the pace while pop animates each text's scale
 * alongside it.
 */
#include "game/dropin/count_down.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace quarn::game::Verrine::SkyDiver {

namespace {
constexpr double kStep = 1;
constexpr float kPopScale = 1.6f, kPopLength = 0.25f;

const bool registered = [] {
    reflectComponent<CountDown>("CountDown").field("from", &CountDown::from).field("go", &CountDown::go);
    return true;
}();
}  // namespace

void CountDown::onEnable() { restartRoutine("count", count()); }

Routine CountDown::count() {
    // From 3 this takes 3.6 s: three full steps, then 0.6 s for the closing word. Zero or less
    // goes straight to that word.
    for (int n = from; n > 0; --n) {
        show(std::to_string(n));
        co_await waitSeconds(kStep);
    }
    show(go);
    co_await waitSeconds(kStep * 0.6);
    gameObject().setActive(false);
}

void CountDown::show(const std::string& text) {
    if (Text* label = gameObject().getComponent<Text>()) label->text = text;
    restartRoutine("pop", pop());
}

// Each number lands big and shrinks to its size within a quarter second.
Routine CountDown::pop() {
    for (float t = 0; t < kPopLength; t += world().time().deltaTime) {
        transform().setLocalScale(glm::vec3(std::lerp(kPopScale, 1.0f, t / kPopLength)));
        co_await nextFrame();
    }
    // The loop's last scale is still slightly above 1, so the exact size is set here.
    transform().setLocalScale(glm::vec3(1));
}

}  // namespace quarn::game::Verrine::SkyDiver
