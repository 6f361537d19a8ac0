#pragma once
// A campaign objective in a trigger volume: the player walks in, the HUD's context button offers to
// free the hostage or plant the bomb, and five seconds after the press the objective counts.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_event.h"

namespace quarn::game {

class ObjectiveTrigger : public Component {
public:
    static constexpr double kActionTime = 5;      // game seconds from the press to the completion
    static constexpr double kMarkerLinger = 1;    // game seconds the map marker stays after it

    Ref<GameObject> objective;  // the visual shown while the action runs
    bool lastObjective = false;  // entering completes the objective at once
    bool Hostage = false;        // which kind of action the button offers
    SceneEvent OnAction;
    bool once = false;           // the completion has been counted

    // The objective's map marker, if any, shows from the level's start as an objective.
    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void ObjectiveButton(bool _status);
    void Action();
    void Over();
};

}  // namespace quarn::game
