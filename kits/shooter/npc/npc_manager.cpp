/*
 * Keeps one list of living brains and the player's parts, so that brains need not search the world
 * at each thought. Brains add themselves when enabled and leave when disabled or dead.
 */
#include "kits/shooter/npc/npc_manager.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/npc/npc_brain.h"

#include <algorithm>

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<NpcManager>("NpcManager");
    return true;
}();
}  // namespace

// Null when the world has no such object, so callers must check.
NpcManager* NpcManager::of(World& world) {
    GameObject* holder = world.find(kObjectName);
    return holder ? holder->getComponent<NpcManager>() : nullptr;
}

// A fresh list, so brains may join or leave while a caller walks it.
std::vector<NpcBrain*> NpcManager::brains() const {
    std::vector<NpcBrain*> live;
    live.reserve(brains_.size());
    for (const auto& ref : brains_)
        if (NpcBrain* brain = ref.get()) live.push_back(brain);
    return live;
}

void NpcManager::add(NpcBrain& brain) {
    if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end()) brains_.emplace_back(brain);
}

void NpcManager::remove(NpcBrain& brain) {
    // Also clears out references whose brain has gone.
    std::erase_if(brains_, [&](const Ref<NpcBrain>& ref) { return ref.get() == &brain || !ref; });
}

PlayerParts NpcManager::player() {
    // Searches again only once the body is gone, and then renews both parts together.
    if (!body_) {
        const PlayerParts found = findPlayer(world());
        body_ = found.body;
        lean_ = found.lean;
    }
    return {body_.get(), lean_.get()};
}

}  // namespace quarn::shooter
