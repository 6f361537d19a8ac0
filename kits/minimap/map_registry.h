#pragma once
// The world's enabled components of one map kind (markers, grounds, zones), kept by the components'
// own enable and disable hooks, so a map walks a short list instead of searching the scene every
// frame. One per world and kind, made on first use.
#include "engine/core/ref.h"
#include "engine/core/world.h"

#include <algorithm>
#include <vector>

namespace quarn::minimap {

template <class T>
class MapRegistry {
public:
    static MapRegistry& of(World& world) {
        if (auto* existing = world.service<MapRegistry>()) return *existing;
        return world.addService<MapRegistry>();
    }

    // Enabled again, an entry moves to the end: the list keeps the order of the latest enables.
    void add(T& item) {
        remove(item);
        items_.emplace_back(&item);
    }
    // Also forgets any entry already gone.
    void remove(T& item) {
        std::erase_if(items_, [&](const Ref<T>& i) { return !i || i.get() == &item; });
    }
    // References, so an entry that is gone reads as empty rather than dangling.
    const std::vector<Ref<T>>& all() const { return items_; }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace quarn::minimap
