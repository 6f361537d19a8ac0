#pragma once
// The on-screen movement stick. Its state is kept by the world, so whoever steers the player reads it
// without holding a reference, and worlds side by side each have their own. Dragging near the top edge offers a sprint button;
// sliding onto that button latches the stick full forward until sprinting is ended or forbidden.
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

#include <glm/glm.hpp>

namespace quarn {
class RectTransform;
}

namespace quarn::touch {

class OnScreenJoystick : public Selectable {
public:
    struct State {
        glm::vec3 direction{0};  // x right, y up, z always 0; length at most 1
        bool sprintLock = false;
        bool sprintAllowed = true;
        bool cancelRequest = false;
    };
    // The stick's state in a world, made at rest on first use.
    static State& state(World& world);

    Ref<GameObject> sprintButton;

    static void AllowSprint(World& world, bool allowed);
    static bool IsSprinting(World& world) { return state(world).sprintLock; }
    static glm::vec3 Direction(World& world) { return state(world).direction; }
    // Ends a latched sprint from outside (the sprint button's own release, a vehicle entry).
    void EndSprint();

    void start() override;
    void update() override;
    void pointerDown(const PointerEvent& event) override;
    void drag(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event, bool releasedOver) override;

private:
    void follow(const PointerEvent& event);
    void centre();
    void showSprintButton(bool shown);
    State& own() const { return state(world()); }
    bool overSprintButton(glm::vec2 screen) const;
    RectTransform* background() const;
    RectTransform* knob() const;
};

}  // namespace quarn::touch
