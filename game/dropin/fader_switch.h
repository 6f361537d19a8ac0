#pragma once
// The event a full-screen fade raises at its midpoint, behind full cover. It is process-wide, as a
// scene's stage changes hand over to whatever another scene subscribed; a subscription belongs to a
// component and is dropped, never called, once that component or its world is gone, so a scene left
// before its fade reached the midpoint leaves nothing behind.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace quarn::game::Verrine {

using SwitchControls = std::function<void()>;

class FaderSwitch {
public:
    // Handlers run in subscription order; one subscribed twice runs twice.
    Subscription subscribe(Component& owner, SwitchControls handler);
    // Safe from inside a running handler.
    void unsubscribe(Subscription id);
    void invoke();
    // Live subscriptions.
    std::size_t size() const;

private:
    struct Entry {
        Subscription id = 0;
        std::weak_ptr<const bool> worldAlive;
        Ref<Component> owner;
        SwitchControls handler;
        bool live() const { return id != 0 && !worldAlive.expired() && owner; }
    };
    void compact();

    std::vector<Entry> entries_;
    Subscription lastId_ = 0;
    int depth_ = 0;
};

}  // namespace quarn::game::Verrine
