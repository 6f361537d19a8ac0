/*
 * Turns the bot's wishes into key, mouse and touch events on the Input service, and records what
 * is down so that a later call can send the matching release. Held keys stay down across frames,
 * while tapped keys and the finger stay down until endFrame, which has to run each frame for a tap
 * to end. Without an Input service no event is sent.
 */
#include "app/autoplay/bot_hands.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace quarn::app::autoplay {

namespace {

// The finger the bot taps with, clear of the ones a real screen would report first.
constexpr int kFinger = 7;
// Mouse keys as content/input.json names them.
constexpr std::string_view kMousePrefix = "Mouse ";
// The "Mouse X" and "Mouse Y" axes read a tenth of the motion in pixels.
constexpr float kMouseAxisScale = 0.1f;

bool isMouseKey(const std::string& key) { return key.rfind(kMousePrefix, 0) == 0; }

void send(Input& input, const std::string& key, bool down) {
    if (isMouseKey(key)) input.injectMouseButton(std::stoi(key.substr(kMousePrefix.size())), down);
    else input.injectKey(key, down);
}

}  // namespace

Input* BotHands::input() const { return world_.service<Input>(); }

void BotHands::hold(const std::string& key, bool down) {
    Input* in = input();
    if (!in || held_.contains(key) == down) return;
    if (down) held_.insert(key);
    else held_.erase(key);
    send(*in, key, down);
}

void BotHands::tap(const std::string& key) {
    Input* in = input();
    // A key that is already down is left alone: endFrame would otherwise send its release while
    // held_ still lists it as down.
    if (!in || held_.contains(key) || tapped_.contains(key)) return;
    tapped_.insert(key);
    send(*in, key, true);
}

void BotHands::turn(float yawDegrees, float pitchDegrees, float lookSpeed) {
    Input* in = input();
    if (!in || lookSpeed <= 0) return;
    hold("Mouse 1", true);
    // Undoes the axis scale and the look speed: 10 degrees at a look speed of 2 take 10 / (0.1 *
    // 2) = 50 pixels.
    const glm::vec2 pixels = glm::vec2(yawDegrees, pitchDegrees) / (kMouseAxisScale * lookSpeed);
    const glm::vec2 centre = glm::vec2(in->screenSize()) * 0.5f;
    in->injectMouseMotion(centre, pixels);
}

bool BotHands::tapButton(const std::string& path) {
    GameObject* object = world_.find(path);
    return object && tapObject(*object);
}

bool BotHands::tapObject(GameObject& object, glm::vec2 share) {
    Input* in = input();
    UiSystem* ui = world_.service<UiSystem>();
    // There is one finger, so a second tap before endFrame is refused.
    if (!in || !ui || !object.activeInHierarchy() || fingerDown_) return false;
    const auto rect = ui->screenRect(object);
    auto* control = object.getComponentInParent<Selectable>();
    if (!rect) return false;
    const glm::vec2 at = rect->min + rect->size * share;
    // The control found at the point must be the one the object belongs to, or the touch would
    // land on something else.
    if (!control || ui->controlAt(at) != control) return false;
    fingerAt_ = at;
    fingerDown_ = true;
    in->injectTouch(kFinger, TouchPhase::Began, fingerAt_);
    return true;
}

void BotHands::release() {
    // Walks a copy, because hold erases from held_ and would invalidate the iterator.
    for (const auto& key : std::set<std::string>(held_)) hold(key, false);
    endFrame();
}

void BotHands::endFrame() {
    Input* in = input();
    if (!in) return;
    for (const auto& key : tapped_) send(*in, key, false);
    tapped_.clear();
    if (fingerDown_) in->injectTouch(kFinger, TouchPhase::Ended, fingerAt_);
    fingerDown_ = false;
}

}  // namespace quarn::app::autoplay
