#pragma once
// The table of component types by name: how to make one and how to copy one.
// Type information is process-wide like the language's own; worlds and services are not.
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace quarn {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    // Calls back for every reference field of a component (filled in by the reflection registry),
    // so that a copied subtree can point its inner references at the copies.
    std::function<void(Component&, const std::function<void(RefBase&)>&)> visitRefs;
};

class ComponentTypes {
public:
    static ComponentTypes& global();

    template <class T>
    ComponentType& add(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        type.create = [] { return std::make_unique<T>(); };
        type.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
        return add(std::move(type));
    }
    ComponentType& add(ComponentType type);
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    const ComponentType* typeOf(const Component& component) const { return find(std::type_index(typeid(component))); }
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [name, type] : byName_) f(*type);
    }

private:
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace quarn
