#include "game/dropin/fader_switch.h"

#include "engine/core/world.h"

namespace quarn::game::Verrine {

namespace {

// Lives exactly as long as its world, so a subscription can tell that its world is gone without
// touching it.
struct WorldLifetime {
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
    static const std::shared_ptr<const bool>& of(World& world) {
        if (auto* existing = world.service<WorldLifetime>()) return existing->alive;
        return world.addService<WorldLifetime>().alive;
    }
};

}  // namespace

Subscription FaderSwitch::subscribe(Component& owner, SwitchControls handler) {
    entries_.push_back({++lastId_, WorldLifetime::of(owner.world()), Ref<Component>(owner), std::move(handler)});
    return lastId_;
}

void FaderSwitch::unsubscribe(Subscription id) {
    for (Entry& entry : entries_)
        if (entry.id == id) {
            entry.id = 0;
            break;
        }
    if (depth_ == 0) compact();
}

void FaderSwitch::invoke() {
    ++depth_;
    // Subscriptions made while the handlers run wait for the next midpoint.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].live()) {
            entries_[i].id = 0;
            continue;
        }
        SwitchControls handler = entries_[i].handler;  // the list may grow while it runs
        handler();
    }
    if (--depth_ == 0) compact();
}

std::size_t FaderSwitch::size() const {
    std::size_t n = 0;
    for (const Entry& entry : entries_) n += entry.live();
    return n;
}

void FaderSwitch::compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live(); });
}

}  // namespace quarn::game::Verrine
