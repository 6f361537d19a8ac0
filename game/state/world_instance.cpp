#include "game/state/world_instance.h"

#include "engine/core/world.h"

#include <unordered_map>

namespace quarn::game {

namespace {
// The instances of one world, by manager type.
struct InstanceTable {
    std::unordered_map<std::type_index, RefBase> slots;
};
}  // namespace

RefBase* instanceSlot(World* world, std::type_index type) {
    if (!world) return nullptr;
    auto* table = world->service<InstanceTable>();
    if (!table) table = &world->addService<InstanceTable>();
    return &table->slots[type];
}

}  // namespace quarn::game
