/*
 * Runs one campaign objective from a trigger volume. The player entering offers a context button;
 * pressing it leads to Action, which shows the objective's visual and schedules Over after
 * kActionTime. Over hides the visual, reports to the current level and later removes the map
 * marker. The once flag is the shared guard that keeps the completion from being counted twice.
 */
#include "game/mission/objective_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/reflection.h"
#include "game/mission/game_controller.h"
#include "kits/minimap/map_marker.h"

namespace quarn::game {

namespace {

constexpr std::string_view kPlayerTag = "Player";

// Since once is a scene field too, an objective can be loaded as already counted; start then
// leaves its marker alone.
const bool registered = [] {
    reflectComponent<ObjectiveTrigger>("ObjectiveTrigger")
        .field("objective", &ObjectiveTrigger::objective)
        .field("lastObjective", &ObjectiveTrigger::lastObjective)
        .field("Hostage", &ObjectiveTrigger::Hostage)
        .field("OnAction", &ObjectiveTrigger::OnAction)
        .field("once", &ObjectiveTrigger::once)
        .method("Action", &ObjectiveTrigger::Action)
        .method("Over", &ObjectiveTrigger::Over);
    return true;
}();

// Null when no controller exists or its HUD has no such button, so callers must check.
ContextButton* contextButton() {
    GameController* controller = GameController::Instance.get();
    return controller ? controller->hudRole<ContextButton>() : nullptr;
}

CampaignLevel* currentLevel() {
    GameController* controller = GameController::Instance.get();
    return controller ? controller->currentLevel() : nullptr;
}

void showObject(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

void ObjectiveTrigger::start() {
    if (once) return;
    if (auto* marker = gameObject().getComponent<minimap::MapMarker>()) {
        marker->kind = minimap::MarkerKind::Objective;
        marker->Show();
    }
}

void ObjectiveTrigger::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(kPlayerTag)) return;
    ObjectiveButton(true);
    // The last objective needs no press and no five second wait: Over runs inside the enter event.
    if (lastObjective) Over();
}

void ObjectiveTrigger::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag(kPlayerTag)) ObjectiveButton(false);
}

void ObjectiveTrigger::ObjectiveButton(bool _status) {
    world().log().debug("Player In Area");
    const MpButtonType kind = Hostage ? MpButtonType::Hostage : MpButtonType::BombPlant;
    ContextButton* button = contextButton();
    if (!button) return;
    // The button may keep this callback after the trigger is gone, so it holds a Ref and checks it
    // rather than capturing a bare this.
    if (_status)
        button->SwitchButton(kind, [self = Ref<ObjectiveTrigger>(this)] {
            if (ObjectiveTrigger* trigger = self.get()) trigger->Action();
        });
    else
        button->HideButton(kind);
}

void ObjectiveTrigger::Action() {
    ObjectiveButton(false);
    showObject(objective, true);
    // No more entering or leaving is seen while the action runs and after it.
    if (auto* volume = gameObject().getComponent<BoxCollider>()) volume->setEnabled(false);
    // The delay below counts game seconds, so a slowed or paused clock would stretch it; at scale
    // 1 the five seconds pass in real time.
    world().time().timeScale = 1;
    invoke("Over", kActionTime, [this] { Over(); });
}

void ObjectiveTrigger::Over() {
    showObject(objective, false);
    // Over can be reached again, for example by re-entering a last objective. Listeners and the
    // level hear of it the first time only.
    if (!once) {
        OnAction.invoke();
        if (CampaignLevel* level = currentLevel()) level->ObjectiveComplete();
        once = true;
    }
    world().time().timeScale = 1;
    // A repeated Over schedules another removal, so the marker is held by Ref and the later call
    // finds it empty.
    if (auto* marker = gameObject().getComponent<minimap::MapMarker>())
        invoke("removeMarker", kMarkerLinger, [this, gone = Ref<minimap::MapMarker>(marker)] {
            if (minimap::MapMarker* m = gone.get()) world().destroy(*m);
        });
}

}  // namespace quarn::game
