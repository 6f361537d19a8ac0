#include "engine/scene/reflection.h"

#include "engine/core/world.h"

#include <algorithm>

namespace quarn {

const std::string* EnumDescriptor::nameOf(int value) const {
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

const int* EnumDescriptor::valueOf(std::string_view name) const {
    for (const auto& [n, v] : values)
        if (n == name) return &v;
    return nullptr;
}

const FieldDescriptor* ComponentDescriptor::findField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return base ? base->findField(field) : nullptr;
}

const MethodDescriptor* ComponentDescriptor::findMethod(std::string_view method) const {
    for (const auto& m : methods)
        if (m.name == method) return &m;
    return base ? base->findMethod(method) : nullptr;
}

std::vector<const FieldDescriptor*> ComponentDescriptor::allFields() const {
    std::vector<const FieldDescriptor*> out = base ? base->allFields() : std::vector<const FieldDescriptor*>{};
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

Reflection& Reflection::global() {
    static Reflection reflection;
    return reflection;
}

ComponentDescriptor& Reflection::component(std::type_index type, const std::string& name) {
    for (auto& [t, d] : components_)
        if (t == type) {
            if (!name.empty()) d->name = name;
            return *d;
        }
    components_.emplace_back(type, std::make_unique<ComponentDescriptor>());
    components_.back().second->name = name;
    return *components_.back().second;
}

const ComponentDescriptor* Reflection::find(std::string_view name) const {
    for (const auto& [type, d] : components_)
        if (!d->name.empty() && d->name == name) return d.get();
    return nullptr;
}

const ComponentDescriptor* Reflection::find(const Component& c) const {
    const std::string_view name = c.typeName();
    return name.empty() ? nullptr : find(name);
}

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
        for (; d; d = d->base) {
            if (d != descriptor) continue;
            const bool ownArg = !std::holds_alternative<std::monostate>(call.arg);
            method->call(*c, ownArg ? call.arg : dynamicArg);
            return;
        }
    }
    target->world().log().warning("'{}' has no {} component for {}", target->name, call.component, call.method);
}

namespace reflection_detail {

void visitRefs(const FieldDescriptor& d, void* value, const std::function<void(RefBase&)>& visit) {
    switch (d.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef: visit(*static_cast<RefBase*>(value)); break;
        case FieldKind::Record:
            for (const auto& f : d.record->fields) visitRefs(f, f.address(value), visit);
            break;
        case FieldKind::Array: {
            const std::size_t n = d.arraySize(value);
            for (std::size_t i = 0; i < n; ++i) visitRefs(*d.element, d.arrayAt(value, i), visit);
            break;
        }
        case FieldKind::Event:
        case FieldKind::ValueEvent:
            for (auto& call : d.boundCalls(value)->calls) visit(call.target);
            break;
        default: break;
    }
}

void installRefVisitor(ComponentType& type, const ComponentDescriptor& descriptor) {
    const ComponentDescriptor* d = &descriptor;
    type.visitRefs = [d](Component& c, const std::function<void(RefBase&)>& visit) {
        for (const FieldDescriptor* f : d->allFields()) visitRefs(*f, f->address(&c), visit);
    };
}

}  // namespace reflection_detail
}  // namespace quarn
