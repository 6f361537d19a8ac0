#pragma once
// Prefab files by name, for the world: each file is read and parsed once and shared by every scene
// that places it; at run time a prefab is spawned at a pose (spawners, effects, pickups) as a copy
// of a template built from its file, through the world's ordinary instantiate path.
#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quarn {

class GameObject;
class Transform;
class World;

// One prefab file as read: its text (for line numbers in errors) and its parsed root object.
struct PrefabFile;

class PrefabLibrary {
public:
    explicit PrefabLibrary(World& world);
    ~PrefabLibrary();
    PrefabLibrary(const PrefabLibrary&) = delete;
    PrefabLibrary& operator=(const PrefabLibrary&) = delete;

    // The world's library, added on first use.
    static PrefabLibrary& of(World& world);

    // A prefab is named by its path in the content folder ("prefabs/soldier.json"); the content
    // folder is the world's ContentFolder, or the working folder in a world without one.
    std::string pathOf(std::string_view name) const;

    // The file, read and parsed on first use; nullptr with *error naming the file when it cannot
    // be read, is not JSON or is not an object.
    const PrefabFile* file(std::string_view name, std::string* error);

    // A live copy of the prefab in the active scene, at a world pose (under parent when given). A
    // prefab that cannot be built logs one error line, the first time, and spawns nothing.
    GameObject* spawn(std::string_view name, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);

private:
    GameObject* templateOf(const std::string& name);

    World& world_;
    std::unordered_map<std::string, std::unique_ptr<PrefabFile>> files_;
    std::unordered_map<std::string, Ref<GameObject>> templates_;
    std::unordered_set<std::string> broken_;  // spawns that failed, so the error is written once
};

}  // namespace quarn
