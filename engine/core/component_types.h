#pragma once
// The reflection registry: every component type once, found by name (hashed) or by C++ type, with
// how to make and copy one and the fields and methods scene files, the dump and the QA driver use.
// Types fill it in through the builders of engine/scene/reflection.h. Type information is
// process-wide like the language's own; worlds and services are not.
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace quarn {

enum class FieldKind {
    Bool, Int, Float, Double, String, Vec2, Vec3, Vec4, Quat, Color, Enum,
    ObjectRef, TransformRef, ComponentRef, Record, Array, Event, ValueEvent
};

struct EnumDescriptor {
    std::string name;
    std::vector<std::pair<std::string, int>> values;  // declared names and their values
    const std::string* nameOf(int value) const;
    const int* valueOf(std::string_view name) const;
};

struct RecordDescriptor;
struct BoundCallList;

struct FieldDescriptor {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::function<void*(void* owner)> address;       // where the field lives inside its owner
    const EnumDescriptor* enumType = nullptr;         // Enum
    const RecordDescriptor* record = nullptr;         // Record
    std::shared_ptr<FieldDescriptor> element;         // Array: the element (its address is the element)
    std::function<std::size_t(void*)> arraySize;      // Array
    std::function<void(void*, std::size_t)> arrayResize;
    std::function<void*(void*, std::size_t)> arrayAt;
    std::type_index componentType = typeid(void);     // ComponentRef: the target's C++ type
    std::function<bool(Object*)> accepts;             // ComponentRef: is the target of the right type
    FieldKind valueKind = FieldKind::Float;           // ValueEvent: the argument's kind
    std::function<BoundCallList*(void*)> boundCalls;  // Event, ValueEvent
};

struct RecordDescriptor {
    std::string name;
    std::vector<FieldDescriptor> fields;
    const FieldDescriptor* findField(std::string_view field) const;
};

enum class ArgKind { None, Int, Float, Bool, String };
using MethodArg = std::variant<std::monostate, int, float, bool, std::string>;

struct MethodDescriptor {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct ComponentDescriptor {
    std::string name;  // empty while only a derived type has named it as its base
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    // Calls back for every reference inside a component of this type (records, arrays and bound
    // calls included), so a copied subtree can point its inner references at the copies.
    std::function<void(Component&, const std::function<void(RefBase&)>&)> visitRefs;
    std::vector<FieldDescriptor> fields;
    std::vector<MethodDescriptor> methods;
    const ComponentDescriptor* base = nullptr;

    const FieldDescriptor* findField(std::string_view field) const;
    const MethodDescriptor* findMethod(std::string_view method) const;
    // This type's fields after its bases' fields.
    std::vector<const FieldDescriptor*> allFields() const;
    // Whether this type is `other` or derives from it.
    bool isA(const ComponentDescriptor* other) const;
};

class Reflection {
public:
    static Reflection& global();

    // The descriptor of a C++ component type, made on first use; a non-empty name names it. A base
    // named by inherits() before its own registration ran gets its descriptor here, filled in later.
    ComponentDescriptor& component(std::type_index type, const std::string& name);
    const ComponentDescriptor* find(std::string_view name) const;
    const ComponentDescriptor* find(std::type_index type) const;
    const ComponentDescriptor* find(const Component& component) const { return find(std::type_index(typeid(component))); }
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [type, d] : byType_)
            if (!d->name.empty()) f(*d);
    }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::type_index, std::unique_ptr<ComponentDescriptor>> byType_;
    std::unordered_map<std::string, ComponentDescriptor*, NameHash, std::equal_to<>> byName_;
};

}  // namespace quarn
