#pragma once
// Writes a scene of a world in the scene-file format (every registered field of every component),
// for the debug dump; what it writes loads back as the same scene.
#include <string>

namespace quarn {

class SceneBuild;
class World;

// With a build that is not activated yet, the flags come from its file rather than the objects.
std::string writeScene(const World& world, int scene, const SceneBuild* build = nullptr);

}  // namespace quarn
