#include "game/state/game_world.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/content_folder.h"

namespace quarn::game {

namespace {
World* current = nullptr;
}

World* currentWorld() { return current; }
void setCurrentWorld(World* world) { current = world; }
PreferenceStore* currentStore() { return current ? current->service<PreferenceStore>() : nullptr; }

std::string contentPath(std::string_view relative) {
    const ContentFolder* folder = current ? current->service<ContentFolder>() : nullptr;
    return folder ? folder->file(relative) : std::string(QUARN_SOURCE_DIR) + "/content/" + std::string(relative);
}

CurrentWorldScope::CurrentWorldScope(World& world) : previous_(current) { current = &world; }
CurrentWorldScope::~CurrentWorldScope() { current = previous_; }

}  // namespace quarn::game
