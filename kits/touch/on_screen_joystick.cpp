#include "kits/touch/on_screen_joystick.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/rect_transform.h"

namespace quarn::touch {

namespace {
const bool registered = [] {
    reflectComponent<OnScreenJoystick>("OnScreenJoystick")
        .inherits<Selectable>()
        .field("sprintButton", &OnScreenJoystick::sprintButton)
        .method("EndSprint", &OnScreenJoystick::EndSprint);
    return true;
}();

constexpr float kSprintOfferAbove = 0.8f;  // the stick pushed this far forward offers the sprint button
}  // namespace

OnScreenJoystick::State& OnScreenJoystick::state(World& world) {
    if (auto* existing = world.service<State>()) return *existing;
    return world.addService<State>();
}

void OnScreenJoystick::AllowSprint(World& world, bool allowed) {
    State& s = state(world);
    s.sprintAllowed = allowed;
    if (!allowed) s.cancelRequest = true;
}

// A new stick (a new fight) starts at rest: a run latched when the last fight ended must not carry over.
void OnScreenJoystick::start() { own() = {}; }

// Forbidding sprint ends a latched run; a finger still steering the stick keeps its walk, only the
// sprint button goes (stopping the player because they aimed or reloaded on the move would be wrong).
void OnScreenJoystick::update() {
    State& s = own();
    if (!s.cancelRequest) return;
    s.cancelRequest = false;
    if (s.sprintLock || !isPressed()) {
        s.sprintLock = false;
        centre();
    } else {
        showSprintButton(false);
    }
}

void OnScreenJoystick::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    follow(event);
}

void OnScreenJoystick::drag(const PointerEvent& event) {
    if (!own().sprintLock && sprintButton && sprintButton->activeSelf() && overSprintButton(event.screenPosition)) {
        own().sprintLock = true;
    }
    follow(event);
}

void OnScreenJoystick::pointerUp(const PointerEvent& event, bool releasedOver) {
    Selectable::pointerUp(event, releasedOver);
    if (!own().sprintLock) centre();  // a latched stick keeps the player running
}

void OnScreenJoystick::EndSprint() {
    own().sprintLock = false;
    centre();
}

void OnScreenJoystick::follow(const PointerEvent& event) {
    RectTransform* area = background();
    if (!area) return;
    glm::vec2 deflection{0, 1};
    if (!own().sprintLock) {
        const glm::vec2 size = event.localRect.size;
        const glm::vec2 p = size.x > 0 && size.y > 0 ? event.localPosition / size : glm::vec2(0);
        deflection = {2 * p.x + (area->pivot.x == 1 ? 1.0f : -1.0f), 2 * p.y + (area->pivot.y == 1 ? 1.0f : -1.0f)};
    }
    if (glm::length(deflection) > 1) deflection = glm::normalize(deflection);
    own().direction = glm::vec3(deflection, 0);
    if (RectTransform* k = knob()) k->anchoredPosition = deflection * event.localRect.size / 3.0f;
    if (!own().sprintLock) showSprintButton(deflection.y > kSprintOfferAbove && own().sprintAllowed);
}

void OnScreenJoystick::centre() {
    own().direction = glm::vec3(0);
    if (RectTransform* k = knob()) k->anchoredPosition = glm::vec2(0);
    showSprintButton(false);
}

void OnScreenJoystick::showSprintButton(bool shown) {
    if (GameObject* button = sprintButton.get(); button && button->activeSelf() != shown) button->setActive(shown);
}

bool OnScreenJoystick::overSprintButton(glm::vec2 screen) const {
    auto* rect = sprintButton->getComponent<RectTransform>();
    return rect && rect->screenRect().contains(screen);
}

RectTransform* OnScreenJoystick::background() const { return gameObject().getComponent<RectTransform>(); }

RectTransform* OnScreenJoystick::knob() const {
    const auto& children = transform().children();
    return children.empty() ? nullptr : children.front()->gameObject().getComponent<RectTransform>();
}

}  // namespace quarn::touch
