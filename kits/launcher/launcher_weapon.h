#pragma once
// One weapon of a mounted launcher: how its shots leave (an instant round along the aim, or a
// projectile that flies), how fast, how hard they hurt, and what holds it back between shots:
// heat that locks it until it has cooled, or a clip that has to be reloaded. Each shot kicks the
// weapon back along its barrel; it springs back to where it rests.
#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <string>

namespace quarn::launcher {

enum class ShotKind { Ray, Projectile };

class LauncherWeapon : public Component {
public:
    ShotKind shot = ShotKind::Ray;
    float fireRate = 0.12f;         // seconds between shots
    float range = 600;
    float roundRadius = 0.3f;       // heavy rounds: a near miss of a moving target still counts
    float damage = 100;
    float projectileSpeed = 90;     // m/s, for projectiles
    float recoil = 0.08f;           // metres kicked back along the barrel by each shot
    float recoilRecovery = 0.6f;    // metres per second it springs back
    float heatPerShot = 0;          // 0: never overheats; a full 1 locks the weapon
    float coolingRate = 0.5f;       // heat lost per second
    int clipSize = 0;               // 0: no reloading
    float reloadTime = 2;
    std::string fireSound = "shot_rifle";

    // Whether a shot may leave now.
    bool ready() const;
    // Counts a shot that left: the pause, the heat, the clip and the kick.
    void shotFired();
    // Where shots leave: the "Muzzle" child, else the weapon itself.
    glm::vec3 muzzle() const;

    float heat() const { return heat_; }
    bool overheated() const { return overheated_; }
    int roundsLeft() const { return roundsLeft_; }
    bool reloading() const { return reloadDoneAt_ > 0; }
    float kick() const { return kick_; }

    void awake() override;
    void update() override;

private:
    void cool(float dt);
    void recover(float dt);

    double nextShotAt_ = 0;
    double reloadDoneAt_ = 0;
    float heat_ = 0;
    bool overheated_ = false;
    int roundsLeft_ = 0;
    float kick_ = 0;
    glm::vec3 restPosition_{0};
};

}  // namespace quarn::launcher
