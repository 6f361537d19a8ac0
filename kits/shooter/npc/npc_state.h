#pragma once
// What a character's brain is doing.
namespace quarn::shooter {

enum class NpcState : int { Idle, Patrol, Alert, Chase, Attack, Search, Dead };

}  // namespace quarn::shooter
