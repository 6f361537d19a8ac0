#pragma once
// The kinds of non-player character: soldiers shoot from range, dogs run in and bite.
namespace quarn::shooter {

enum class EnemyType : int { Soldier = 0, Dog = 1 };

}  // namespace quarn::shooter
