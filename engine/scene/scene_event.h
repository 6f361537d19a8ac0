#pragma once
// UI events a scene file can bind: a list of calls on named components of target objects (written
// in the file), then the listeners code adds. SceneValueEvent carries a value (a slider's, a text
// field's) that a bound call without its own argument receives.
#include "engine/core/component_types.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

#include <functional>
#include <string>
#include <vector>

namespace quarn {

struct BoundCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    MethodArg arg;
};

// Runs the call; a method or component missing at run time is logged and skipped.
void invokeBoundCall(const BoundCall& call, const MethodArg& dynamicArg);

struct BoundCallList {
    std::vector<BoundCall> calls;
};

class SceneEvent : public BoundCallList {
public:
    Subscription addListener(std::function<void()> f) { return listeners_.subscribe(std::move(f)); }
    void removeListener(Subscription s) { listeners_.unsubscribe(s); }
    void removeAllListeners() { listeners_.clear(); }
    void invoke() {
        for (const auto& call : std::vector<BoundCall>(calls)) invokeBoundCall(call, {});
        listeners_.invoke();
    }

private:
    Event<> listeners_;
};

template <class V>
class SceneValueEvent : public BoundCallList {
public:
    Subscription addListener(std::function<void(V)> f) { return listeners_.subscribe(std::move(f)); }
    void removeListener(Subscription s) { listeners_.unsubscribe(s); }
    void removeAllListeners() { listeners_.clear(); }
    void invoke(V value) {
        for (const auto& call : std::vector<BoundCall>(calls)) invokeBoundCall(call, MethodArg(value));
        listeners_.invoke(value);
    }

private:
    Event<V> listeners_;
};

}  // namespace quarn
