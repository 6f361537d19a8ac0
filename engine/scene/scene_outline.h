#pragma once
// The objects of a scene file in build order, parents before children, with the prefab instances it
// places opened up into their prefabs' objects (nested prefabs too), checked before anything is built.
#include "engine/scene/object_reader.h"
#include "engine/scene/prefab_placement.h"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <string>
#include <vector>

namespace quarn {
class PrefabLibrary;
struct PrefabFile;
}  // namespace quarn

namespace quarn::scene_detail {

inline constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

// A variant prefab's root: an instance of the prefab it extends, whose own keys are put on the
// root built from that prefab, inside the variant's own file.
struct OutlineVariant {
    const nlohmann::json* keys;
    PrefabPlacement* placement;
};

struct OutlineEntry {
    const nlohmann::json* object;           // the keys the object is built from (its prefab's root for an instance)
    const nlohmann::json* instance;         // the instance placing a prefab, for an instance's root; else null
    std::size_t parent;                     // index of the parent entry; kNoParent for a root
    std::string pointer;                    // of the object (of the instance, for an instance's root) in its file
    const PrefabPlacement* placement;       // the prefab the pointer is in; null: the top file
    PrefabPlacement* placed;                // for an instance's root: the placement it opens
    ObjectFlags flags;
    std::size_t depth;                      // in the tree: 1 for a root
    std::vector<OutlineVariant> variants;   // for an instance's root: the variants between it and its prefab, innermost first
};

// An instance's overrides, applied once its whole tree is built.
struct OutlineOverrides {
    std::size_t entry;                      // the instance's root
    const nlohmann::json* list;
    std::string pointer;
    const PrefabPlacement* placement;       // where the list is written
};

class SceneOutline {
public:
    // Deeper trees are refused rather than risking the stack in the engine's recursive walks.
    static constexpr std::size_t kMaxDepth = 200;

    explicit SceneOutline(PrefabLibrary& prefabs) : prefabs_(prefabs) {}

    // A scene document {"objects": [...]}; throws SceneFileError where it is not one.
    void addScene(const nlohmann::json& document);
    // A prefab file as the top file: its root is the one root.
    void addPrefab(const PrefabFile& file);

    std::vector<OutlineEntry>& entries() { return entries_; }
    const std::vector<OutlineEntry>& entries() const { return entries_; }
    // Deepest instances first, so an outer instance's overrides win over those its prefab gives.
    std::vector<const OutlineOverrides*> overridesInOrder() const;

private:
    struct List {
        const nlohmann::json* objects;
        std::size_t parent;
        std::string pointer;
        std::size_t depth;
        const PrefabPlacement* placement;
    };
    void walk(std::vector<List> lists);
    void addObject(const nlohmann::json& object, const List& in, std::string pointer, std::vector<List>& children);
    const PrefabFile& open(const std::string& name, const List& in, const std::string& pointer);
    // Follows a placed file down the variants it extends to the prefab that builds the root: adds
    // their children and overrides in that order and returns the base's placement.
    PrefabPlacement& openVariants(PrefabPlacement& placed, std::size_t index, std::size_t depth, ObjectFlags& flags,
                                  std::vector<OutlineVariant>& variants, std::vector<List>& children);

    PrefabLibrary& prefabs_;
    std::vector<OutlineEntry> entries_;
    std::vector<OutlineOverrides> overrides_;
    std::deque<PrefabPlacement> placements_;  // stable: entries and references point into it
};

}  // namespace quarn::scene_detail
