#pragma once
// The plane level's mounted gun, standing in for a launcher: the player sits at its seat with the
// on-foot weapons put away and fires it with the usual fire input or, on a touch screen, its own
// trigger and look zone (the on-foot controls are hidden on this level).
// Its rounds are hit-scan and only down targets walked along the ridge. It fires only while its
// crosshair is shown: the level shows it once the briefing closes and hides it when the level is won.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/launcher/walked_target.h"
#include "game/mission/fight_roles.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace quarn::game {

class MountedGun : public Component, public LauncherCrosshair {
public:
    Ref<GameObject> crosshair;      // shown while the gun can fire
    Ref<GameObject> touchControls;  // the gun's trigger and look zone: shown with the crosshair in touch mode
    Ref<Transform> seat;        // where the player's feet are held; none leaves the player be
    Ref<Transform> barrel;      // turned along the aim; its "Muzzle" child is where rounds leave
    float fireRate = 0.12f;     // seconds between rounds
    float range = 600;
    float roundRadius = 0.3f;   // heavy rounds: a near miss of a moving target still counts
    TargetBlast blast;
    float downedStayTime = 5;   // seconds a downed target lies before it is cleared away
    std::string fireSound = "shot_rifle";
    bool crosshairShown = false;

    void setCrosshairShown(bool shown) override;
    // The on-screen trigger: held or let go.
    void Trigger(bool held);
    // Fires one round now if the gun is ready; the hit point, if the round hit anything.
    std::optional<glm::vec3> fire();
    int targetsDowned() const { return downed_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    bool triggerHeld() const;
    void showTouchControls();
    glm::vec3 muzzle() const;
    void putAwayPlayerWeapons(bool away);
    // Downed targets would soon crowd the ridge and stop the rounds meant for the living.
    Routine clearAway(Ref<GameObject> downed);

    bool trigger_ = false;
    double nextRound_ = 0;
    int downed_ = 0;
    Ref<GameObject> storedWeapons_;
};

}  // namespace quarn::game
