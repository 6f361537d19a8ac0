/*
 * Resolves a relative path through the world's ContentFolder service, or through the default
 * folder when the world has none.
 */
#include "engine/model/content_path.h"

#include "engine/core/world.h"
#include "engine/scene/content_folder.h"

namespace quarn {

std::string contentFilePath(const World& world, std::string_view relative) {
    if (const ContentFolder* folder = world.service<ContentFolder>()) return folder->file(relative);
    return ContentFolder{defaultContentFolder()}.file(relative);
}

}  // namespace quarn
