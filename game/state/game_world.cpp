#include "game/state/game_world.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

namespace quarn::game {

namespace {
World* current = nullptr;
}

World* currentWorld() { return current; }
void setCurrentWorld(World* world) { current = world; }
PreferenceStore* currentStore() { return current ? current->service<PreferenceStore>() : nullptr; }

CurrentWorldScope::CurrentWorldScope(World& world) : previous_(current) { current = &world; }
CurrentWorldScope::~CurrentWorldScope() { current = previous_; }

}  // namespace quarn::game
