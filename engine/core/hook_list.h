#pragma once
// One per-frame hook's list of components: joins and leaves are safe while the list is walked.
#include <cstddef>
#include <vector>

namespace quarn {

class Component;

class HookList {
public:
    explicit HookList(int slot) : slot_(slot) {}
    void add(Component& c);
    void remove(Component& c);
    // Members, those waiting to join included.
    std::size_t size() const { return members_; }
    // Calls visit for each member that was in the list when the pass began.
    template <class F>
    void forEach(F&& visit) {
        flushPending();
        ++walking_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items_[i]) visit(*c);
        if (--walking_ == 0) compact();
    }

private:
    void flushPending();
    void compact();
    int& slotOf(Component& c);

    int slot_;
    std::vector<Component*> items_;
    std::vector<Component*> pending_;
    std::size_t members_ = 0;
    bool holes_ = false;
    int walking_ = 0;
};

}  // namespace quarn
