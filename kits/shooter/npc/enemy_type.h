#pragma once
// The kinds of enemy: soldiers shoot from range, dogs run in and bite, tanks shell from their turret,
// and explosive objects (barrels, a tank's hull) blow up. Characters name theirs in the scene.
namespace quarn::shooter {

enum class EnemyType : int { Soldier = 0, Dog = 1, Tank = 2, Explosive = 3 };

inline constexpr int enemyTypeCount = 4;

}  // namespace quarn::shooter
