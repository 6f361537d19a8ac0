/*
 * Holds the process-wide registry of component types and the lookups over their descriptors.
 * Registration goes through Reflection::component, which creates a descriptor once per C++ type
 * and indexes it by name; later queries walk from a descriptor up its base chain. Lookups return
 * pointers into the stored data, or null when nothing matches, so callers must check them and must
 * not keep them across changes to those lists.
 */
#include "engine/core/component_types.h"

namespace quarn {

const std::string* EnumDescriptor::nameOf(int value) const {
    // If two names share a value, the one declared first is returned.
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

const int* EnumDescriptor::valueOf(std::string_view name) const {
    for (const auto& [n, v] : values)
        if (n == name) return &v;
    return nullptr;
}

const FieldDescriptor* RecordDescriptor::findField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const FieldDescriptor* ComponentDescriptor::findField(std::string_view field) const {
    // A type's own fields are searched before its base's, so a field with the same name hides the
    // inherited one.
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

bool ComponentDescriptor::isA(const ComponentDescriptor* other) const {
    // Starts at this type itself, so a type counts as its own kind; a null other matches nothing.
    for (const ComponentDescriptor* d = this; d; d = d->base)
        if (d == other) return true;
    return false;
}

Reflection& Reflection::global() {
    // Built on first use, so static initialisers in other source files can register types whatever
    // order they run in.
    static Reflection reflection;
    return reflection;
}

ComponentDescriptor& Reflection::component(std::type_index type, const std::string& name) {
    auto& slot = byType_[type];
    if (!slot) {
        // Each descriptor has its own allocation, so base pointers and the name index stay valid
        // when the map grows.
        slot = std::make_unique<ComponentDescriptor>();
        slot->type = type;
    }
    if (!name.empty() && slot->name != name) {
        if (!slot->name.empty()) byName_.erase(slot->name);
        slot->name = name;
        byName_[name] = slot.get();  // a later type under a taken name takes it over
    }
    return *slot;
}

const ComponentDescriptor* Reflection::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentDescriptor* Reflection::find(std::type_index type) const {
    const auto it = byType_.find(type);
    // A descriptor made only because a derived type named it as base has no name yet and is
    // reported as not found.
    return it == byType_.end() || it->second->name.empty() ? nullptr : it->second.get();
}

}  // namespace quarn
