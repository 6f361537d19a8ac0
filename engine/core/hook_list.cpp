#include "engine/core/hook_list.h"

#include "engine/core/component.h"

namespace quarn {

namespace {
// A component's slot in one list: -1 not listed, kPending - i waiting to join at pending_[i],
// otherwise its index in items_.
constexpr int kPending = -2;
int pendingSlot(std::size_t index) { return kPending - static_cast<int>(index); }
std::size_t pendingIndex(int slot) { return static_cast<std::size_t>(kPending - slot); }
}  // namespace

int& HookList::slotOf(Component& c) { return c.hookSlots_[slot_]; }

void HookList::add(Component& c) {
    int& slot = slotOf(c);
    if (slot != -1) return;
    slot = pendingSlot(pending_.size());
    pending_.push_back(&c);
    ++members_;
}

// Removal leaves a hole either way, closed later, so unlisting a whole scene stays linear.
void HookList::remove(Component& c) {
    int& slot = slotOf(c);
    if (slot != -1) --members_;
    if (slot <= kPending) {
        pending_[pendingIndex(slot)] = nullptr;
    } else if (slot >= 0) {
        items_[static_cast<std::size_t>(slot)] = nullptr;
        holes_ = true;
    }
    slot = -1;
}

void HookList::flushPending() {
    if (walking_ > 0) return;
    for (Component* c : pending_) {
        if (!c) continue;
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
