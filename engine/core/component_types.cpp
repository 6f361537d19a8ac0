#include "engine/core/component_types.h"

namespace quarn {

ComponentTypes& ComponentTypes::global() {
    static ComponentTypes types;
    return types;
}

ComponentType& ComponentTypes::add(ComponentType type) {
    auto& slot = byName_[type.name];
    if (slot) {  // registering twice keeps the first registration's identity, the latest behaviour
        *slot = std::move(type);
    } else {
        slot = std::make_unique<ComponentType>(std::move(type));
    }
    byType_[slot->type] = slot.get();
    return *slot;
}

const ComponentType* ComponentTypes::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentTypes::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace quarn
