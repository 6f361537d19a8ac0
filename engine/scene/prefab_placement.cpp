/*
 * Follows the chain of prefab placements outwards, to detect a prefab placed within itself and to
 * word errors found inside one.
 */
#include "engine/scene/prefab_placement.h"

#include "engine/scene/json_text.h"
#include "engine/scene/prefab_file.h"

#include <fmt/format.h>

namespace quarn::scene_detail {

bool PrefabPlacement::placesWithin(const PrefabFile* f) const {
    // Compares addresses, so a file must always be represented by the same PrefabFile object.
    for (const PrefabPlacement* p = this; p; p = p->outer)
        if (p->file == f) return true;
    return false;
}

SceneFileError placedError(const SceneFileError& error, const PrefabPlacement* in) {
    // An error already placed is returned as it is, so it is not wrapped twice.
    if (error.placed() || !in || in->top) return error;
    std::string pointer = error.pointer();
    std::string message = error.what();
    // Wraps from the inside out: an error in b, placed in a, reads "in prefab 'a' at ...: in
    // prefab 'b' at ...: ...". Only the innermost file adds a line and column, and the final
    // pointer is where the outermost prefab was placed.
    for (const PrefabPlacement* p = in; p && !p->top; p = p->outer) {
        message = fmt::format("in prefab '{}' at {}: {}", p->file->name, pointer.empty() ? "its root" : pointer, message);
        if (p == in) {
            const TextPosition at = positionOf(p->file->text, pointer);
            message += fmt::format(" (line {}, column {} of {})", at.line, at.column, p->file->name);
        }
        pointer = p->placedAt;
    }
    return SceneFileError(std::move(pointer), std::move(message), true);
}

}  // namespace quarn::scene_detail
