#pragma once
// A shot of a launcher weapon that flies: it moves on every physics step, and whatever the path of
// the step meets first takes the hit, handed back to its launcher. It is gone after its weapon's range.
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>

namespace quarn::launcher {

class WeaponLauncher;
class LauncherWeapon;

class LauncherProjectile : public Component {
public:
    Ref<WeaponLauncher> launcher;
    Ref<LauncherWeapon> weapon;
    glm::vec3 velocity{0};
    float rangeLeft = 0;

    void fixedUpdate() override;
};

}  // namespace quarn::launcher
