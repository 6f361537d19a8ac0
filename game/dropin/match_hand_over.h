#pragma once
// Where the drop hands over to the match: the battle-royale controller starts the fight at the
// diver's landing pose.
namespace quarn {
class Transform;
class World;
}  // namespace quarn

namespace quarn::game {

void startMatchAt(World& world, Transform& landing);

}  // namespace quarn::game
