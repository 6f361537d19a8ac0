/*
 * Turns the component and method names of a bound call into a real call, looking them up in the
 * reflection registry each time it runs.
 */
#include "engine/scene/scene_event.h"

#include "engine/core/world.h"

namespace quarn {

void invokeBoundCall(const BoundCall& call, const MethodArg& dynamicArg) {
    GameObject* target = call.target.get();
    if (!target) return;
    const ComponentDescriptor* descriptor = Reflection::global().find(call.component);
    const MethodDescriptor* method = descriptor ? descriptor->findMethod(call.method) : nullptr;
    if (!method) {
        target->world().log().warning("no method {}.{} to call on '{}'", call.component, call.method, target->name);
        return;
    }
    for (const auto& c : target->components()) {
        const ComponentDescriptor* d = Reflection::global().find(*c);
        // A component of a derived type qualifies too; only the first match is called.
        if (!d || !d->isA(descriptor)) continue;
        // The file's argument wins: with 5 in call.arg and 0.3 from a slider, the method gets 5.
        const bool ownArg = !std::holds_alternative<std::monostate>(call.arg);
        method->call(*c, ownArg ? call.arg : dynamicArg);
        return;
    }
    target->world().log().warning("'{}' has no {} component for {}", target->name, call.component, call.method);
}

}  // namespace quarn
