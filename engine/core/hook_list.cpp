#include "engine/core/hook_list.h"

#include "engine/core/component.h"

#include <algorithm>

namespace quarn {

// Slot values: -1 not listed, -2 waiting to join, otherwise the index in items_.
void HookList::add(Component& c) {
    int& slot = slotOf(c);
    if (slot != -1) return;
    slot = -2;
    pending_.push_back(&c);
}

void HookList::remove(Component& c) {
    int& slot = slotOf(c);
    if (slot == -2) {
        pending_.erase(std::find(pending_.begin(), pending_.end(), &c));
    } else if (slot >= 0) {
        items_[static_cast<std::size_t>(slot)] = nullptr;
        holes_ = true;  // closed at the end of the next walk, so unloading a scene stays linear
    }
    slot = -1;
}

void HookList::flushPending() {
    if (walking_ > 0) return;
    for (Component* c : pending_) {
        slotOf(*c) = static_cast<int>(items_.size());
        items_.push_back(c);
    }
    pending_.clear();
}

void HookList::compact() {
    if (!holes_) return;
    std::size_t out = 0;
    for (Component* c : items_) {
        if (!c) continue;
        slotOf(*c) = static_cast<int>(out);
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = false;
}

}  // namespace quarn

namespace quarn {
int& HookList::slotOf(Component& c) { return c.hookSlots_[slot_]; }
}  // namespace quarn
