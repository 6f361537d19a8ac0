#pragma once
// The physics layers and tags the fight is built on; the one place that writes their numbers.
#include "engine/physics/raycast_hit.h"

#include <string_view>

namespace quarn::shooter {

namespace layers {
inline constexpr int World = 0;        // ground, buildings, props
inline constexpr int PlayerBody = 11;  // the player's capsule
inline constexpr int Characters = 13;  // soldiers, dogs and their body parts
inline constexpr int PlayerLean = 20;  // the collider that moves with the player's lean
inline constexpr int ViewModel = 9;    // first-person arms and weapons: drawn only, never collide
}  // namespace layers

namespace tags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view NpcSpawn = "npcSpawn";
inline constexpr std::string_view HandleTrigger = "HandleTrigger";
}  // namespace tags

// What a shot or a sight ray tests against: everything solid a bullet can meet.
inline constexpr LayerMask kShotLayers = layerBit(layers::World) | layerBit(layers::PlayerBody) |
                                         layerBit(layers::Characters) | layerBit(layers::PlayerLean);

}  // namespace quarn::shooter
