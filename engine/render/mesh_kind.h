#pragma once
// The procedural meshes every scene is built from (Unity-sized: unit box, 0.5-radius sphere,
// 2-high capsule and cylinder, 10 x 10 ground plane facing up).
namespace quarn {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane };

}  // namespace quarn
