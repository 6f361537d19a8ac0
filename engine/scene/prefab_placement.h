#pragma once
// A prefab instance inside a tree being loaded: which file it is, and where the file that places it
// does so, so that an error deep in nested prefabs can still be told as a place in the top file.
#include "engine/core/ref.h"
#include "engine/scene/json_path.h"

#include <string>

namespace quarn {
class GameObject;
struct PrefabFile;
}  // namespace quarn

namespace quarn::scene_detail {

struct PrefabPlacement {
    const PrefabFile* file = nullptr;
    std::string placedAt;                   // JSON pointer of the instance in the placing file
    const PrefabPlacement* outer = nullptr;  // the prefab that places this one; null: the top file does
    Ref<GameObject> root;                   // the instance's root object, once built
    bool top = false;                       // the prefab is the top file: its errors need no retelling

    // Whether this placement, or one that places it, is of the file (a prefab inside itself).
    bool placesWithin(const PrefabFile* f) const;
};

// An error at a place inside a placed prefab, retold as an error at the place of the outermost
// instance in the top file, naming each prefab on the way in.
SceneFileError placedError(const SceneFileError& error, const PrefabPlacement* in);

// Runs f; an error it throws is retold from the placement's file to the top file.
template <class F>
decltype(auto) inPlacement(const PrefabPlacement* in, F&& f) {
    if (!in) return f();
    try {
        return f();
    } catch (const SceneFileError& e) {
        throw placedError(e, in);
    }
}

}  // namespace quarn::scene_detail
