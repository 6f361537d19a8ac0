/*
 * Holds the process's one pointer to the current world and finds the preference store and content
 * paths through it. The pointer does not own the world, so it must be replaced or cleared before
 * that world is destroyed.
 */
#include "game/state/game_world.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/content_folder.h"

namespace quarn::game {

namespace {
World* current = nullptr;

// Where content is read from when no content folder was set (tests, tools).
const ContentFolder& sourceContent() {
    // Built on the first call and kept, so the default folder is determined once.
    static const ContentFolder folder{defaultContentFolder()};
    return folder;
}
}  // namespace

World* currentWorld() { return current; }
void setCurrentWorld(World* world) { current = world; }
PreferenceStore* currentStore() { return current ? current->service<PreferenceStore>() : nullptr; }

std::string contentPath(const World& world, std::string_view relative) {
    if (const ContentFolder* folder = world.service<ContentFolder>()) return folder->file(relative);
    return sourceContent().file(relative);
}

std::string contentPath(std::string_view relative) {
    return current ? contentPath(*current, relative) : sourceContent().file(relative);
}

// Scopes may nest, provided they end in reverse order.
CurrentWorldScope::CurrentWorldScope(World& world) : previous_(current) { current = &world; }
CurrentWorldScope::~CurrentWorldScope() { current = previous_; }

}  // namespace quarn::game
