#pragma once
// The enabled members of one kind of component that a service walks each frame (meshes, cameras,
// audio sources), kept by the components' own enable and disable hooks.
// Removal swaps with the last member, so each member carries its place in a RosterSlot.
#include <vector>

namespace quarn {

// A member's place in its roster; a copied component starts outside any roster.
struct RosterSlot {
    RosterSlot() = default;
    RosterSlot(const RosterSlot&) {}
    RosterSlot& operator=(const RosterSlot&) { return *this; }
    int index = -1;
};

template <class T>
class Roster {
public:
    void add(T& member) {
        if (member.rosterSlot.index >= 0) return;
        member.rosterSlot.index = static_cast<int>(members_.size());
        members_.push_back(&member);
    }
    void remove(T& member) {
        const int index = member.rosterSlot.index;
        if (index < 0) return;
        members_[index] = members_.back();
        members_[index]->rosterSlot.index = index;
        members_.pop_back();
        member.rosterSlot.index = -1;
    }
    const std::vector<T*>& members() const { return members_; }

private:
    std::vector<T*> members_;
};

}  // namespace quarn
