/*
 * Turns C++ member pointers into runtime descriptors: a kind, plus type-erased functions that find
 * a value from a void*. Builders append them in chained calls, components to the global Reflection
 * registry, records and enumerations to one static descriptor per type. describe() picks the kind
 * at compile time and recurses into vector elements, but links enumerations and records by
 * pointer, so those may be registered after a field that uses them. A component field's address
 * function expects a void* made from a Component*, a record field's one made from the record
 * itself.
 */
#pragma once
// How a component type fills in the reflection registry (engine/core/component_types.h): its scene
// fields and scene-callable methods, once, in one function beside its class. Fields a base class
// declares are shared through inherits<B>() alone, so each is registered once, with its base.
//
//   const bool registered = [] {
//       reflectComponent<Door>("Door").field("speed", &Door::speed).method("Open", &Door::open);
//       return true;
//   }();
#include "engine/core/color.h"
#include "engine/core/component_types.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_event.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace quarn {

// ---- Enumerations and records: registered once, looked up by their C++ type ----

template <class E>
EnumDescriptor& enumDescriptor() {
    // One object per E, created on first use and never moved. describe() can therefore store its
    // address during static initialization, even before reflectEnum<E>() has filled it in.
    static EnumDescriptor descriptor;
    return descriptor;
}

template <class E>
void reflectEnum(std::string name, std::vector<std::pair<std::string, E>> values) {
    static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int), "scene enumerations are 32-bit");
    auto& d = enumDescriptor<E>();
    d.name = std::move(name);
    // Registering E again replaces the list instead of adding to it: two calls with the same three
    // names leave three values, not six.
    d.values.clear();
    for (auto& [n, v] : values) d.values.emplace_back(n, static_cast<int>(v));
}

template <class R>
RecordDescriptor& recordDescriptor() {
    // Built on first use like the enumeration descriptors, so a field can point here before the
    // record's own fields are known.
    static RecordDescriptor descriptor;
    return descriptor;
}

namespace reflection_detail {

// These traits match exact types only. A class derived from std::vector, or a vector with another
// allocator, falls through to the primary template and is described as a record.
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsValueEvent : std::false_type {};
template <class V> struct IsValueEvent<SceneValueEvent<V>> : std::true_type { using Value = V; };

// Any V other than float, int or bool is classed as String.
template <class V>
constexpr FieldKind valueKindOf() {
    if constexpr (std::is_same_v<V, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<V, int>) return FieldKind::Int;
    else if constexpr (std::is_same_v<V, bool>) return FieldKind::Bool;
    else return FieldKind::String;
}

// Fills kind and the kind's details for a value of type F; the caller sets name and address.
template <class F>
void describe(FieldDescriptor& d) {
    if constexpr (std::is_same_v<F, bool>) d.kind = FieldKind::Bool;
    else if constexpr (std::is_enum_v<F>) {
        static_assert(sizeof(F) == sizeof(int), "scene enumerations are 32-bit");
        d.kind = FieldKind::Enum;
        d.enumType = &enumDescriptor<F>();
    } else if constexpr (std::is_same_v<F, int>) d.kind = FieldKind::Int;
    else if constexpr (std::is_same_v<F, float>) d.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<F, double>) d.kind = FieldKind::Double;
    else if constexpr (std::is_same_v<F, std::string>) d.kind = FieldKind::String;
    else if constexpr (std::is_same_v<F, glm::vec2>) d.kind = FieldKind::Vec2;
    else if constexpr (std::is_same_v<F, glm::vec3>) d.kind = FieldKind::Vec3;
    else if constexpr (std::is_same_v<F, glm::vec4>) d.kind = FieldKind::Vec4;
    else if constexpr (std::is_same_v<F, glm::quat>) d.kind = FieldKind::Quat;
    else if constexpr (std::is_same_v<F, Color>) d.kind = FieldKind::Color;
    else if constexpr (std::is_same_v<F, SceneEvent>) {
        d.kind = FieldKind::Event;
        // The cast goes through F* because the void* was made from an F. The step from F* to
        // BoundCallList* then lets the compiler apply the base's offset, which a direct cast from
        // void* would leave out.
        d.boundCalls = [](void* e) -> BoundCallList* { return static_cast<F*>(e); };
    } else if constexpr (IsValueEvent<F>::value) {
        d.kind = FieldKind::ValueEvent;
        d.valueKind = valueKindOf<typename IsValueEvent<F>::Value>();
        d.boundCalls = [](void* e) -> BoundCallList* { return static_cast<F*>(e); };
    } else if constexpr (IsRef<F>::value) {
        using Target = typename IsRef<F>::Target;
        if constexpr (std::is_same_v<Target, GameObject>) d.kind = FieldKind::ObjectRef;
        else if constexpr (std::is_same_v<Target, Transform>) d.kind = FieldKind::TransformRef;
        else {
            static_assert(std::is_base_of_v<Component, Target>, "references point at objects, transforms or components");
            d.kind = FieldKind::ComponentRef;
            // Types derived from Target are accepted as well. A null object gives false, since
            // dynamic_cast of null is null.
            d.accepts = [](Object* o) { return dynamic_cast<Target*>(o) != nullptr; };
            d.componentType = typeid(Target);
        }
    } else if constexpr (IsVector<F>::value) {
        using Element = typename IsVector<F>::Element;
        // std::vector<bool> packs its flags into bits, so arrayAt could not return the address of
        // one.
        static_assert(!std::is_same_v<Element, bool>, "use std::vector<int> for a list of flags");
        d.kind = FieldKind::Array;
        d.element = std::make_shared<FieldDescriptor>();
        // Nested lists come from this recursion: std::vector<std::vector<float>> becomes an Array
        // whose element is an Array whose element is a Float.
        describe<Element>(*d.element);
        // arrayAt already yields the element's own address, so there is no member offset left to
        // add.
        d.element->address = [](void* e) { return e; };
        d.arraySize = [](void* v) { return static_cast<F*>(v)->size(); };
        d.arrayResize = [](void* v, std::size_t n) { static_cast<F*>(v)->resize(n); };
        // The index is not checked, so callers stay below arraySize. The pointer is good only
        // until the vector is resized.
        d.arrayAt = [](void* v, std::size_t i) -> void* { return &(*static_cast<F*>(v))[i]; };
    } else {
        // Has to be the last case: strings, references, vectors and events are classes too and
        // would match here. A record type nobody registered also compiles; its descriptor simply
        // has no fields.
        static_assert(std::is_class_v<F>, "unsupported scene field type");
        d.kind = FieldKind::Record;
        d.record = &recordDescriptor<F>();
    }
}

template <class Owner, class F>
FieldDescriptor fieldOf(std::string name, F Owner::*member) {
    FieldDescriptor d;
    d.name = std::move(name);
    describe<F>(d);
    // The void* must have been made from an Owner*. ComponentBuilder::field() wraps this function
    // because its callers pass a Component instead.
    d.address = [member](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member); };
    return d;
}

// Walks every reference inside a value described by d (records and arrays included).
void visitRefs(const FieldDescriptor& d, void* value, const std::function<void(RefBase&)>& visit);

void installRefVisitor(ComponentDescriptor& descriptor);

}  // namespace reflection_detail

template <class R>
class RecordBuilder {
public:
    // Clearing the fields lets a record be registered twice without doubling them. The builder
    // holds no state of its own; each call goes back to the static descriptor.
    explicit RecordBuilder(std::string name) { recordDescriptor<R>().name = std::move(name); recordDescriptor<R>().fields.clear(); }
    template <class F>
    RecordBuilder& field(std::string name, F R::*member) {
        recordDescriptor<R>().fields.push_back(reflection_detail::fieldOf(std::move(name), member));
        return *this;
    }
};

template <class R>
RecordBuilder<R> reflectRecord(std::string name) {
    return RecordBuilder<R>(std::move(name));
}

template <class T>
class ComponentBuilder {
public:
    explicit ComponentBuilder(std::string name) : descriptor_(Reflection::global().component(typeid(T), name)) {
        // An abstract T gets neither create nor clone; it is registered so that others can inherit
        // its fields and methods.
        if constexpr (!std::is_abstract_v<T>) descriptor_.create = [] { return std::make_unique<T>(); };
        // The cast is unchecked and the copy is a plain T, so this must be given a component whose
        // exact type is T; a derived one would lose its extra part.
        if constexpr (!std::is_abstract_v<T>)
            descriptor_.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
        // Starts from empty lists, so registering T again replaces its fields and methods.
        descriptor_.fields.clear();
        descriptor_.methods.clear();
        reflection_detail::installRefVisitor(descriptor_);
    }
    // The base's fields and methods come first; the base must be registered too.
    template <class B>
    ComponentBuilder& inherits() {
        static_assert(std::is_base_of_v<B, T>);
        // Only a pointer is kept and nothing is copied, so what the base registers later shows
        // through it too. There is one base per component: a second inherits() replaces the first.
        descriptor_.base = &Reflection::global().component(typeid(B), "");
        return *this;
    }
    // A field T declares, or one of a plain (non-component) mixin of T; a base component's fields
    // come with inherits<B>().
    template <class Owner, class F>
    ComponentBuilder& field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        static_assert(std::is_same_v<Owner, T> || !std::is_base_of_v<Component, Owner>,
                      "register a base component's fields with the base, and share them with inherits<B>()");
        FieldDescriptor d = reflection_detail::fieldOf(std::move(name), member);
        // Copied out first, because d.address is about to be replaced by a function that calls it.
        auto inner = d.address;
        // Each cast may move the pointer. If T holds its Component part at byte 0 and a mixin at
        // byte 64, the last cast adds 64 before the member is looked up; reading the void*
        // directly as an Owner* would land in the wrong part.
        d.address = [inner](void* c) { return inner(static_cast<Owner*>(static_cast<T*>(static_cast<Component*>(c)))); };
        descriptor_.fields.push_back(std::move(d));
        return *this;
    }
    template <class Owner>
    ComponentBuilder& method(std::string name, void (Owner::*m)()) {
        // The overload chosen by the method's signature fixes the ArgKind. The cast to T is
        // unchecked, so callers first make sure that the component is a T or derived from it, as
        // invokeBoundCall() does with isA().
        return add(std::move(name), ArgKind::None, [m](Component& c, const MethodArg&) { (static_cast<T&>(c).*m)(); });
    }
    template <class Owner>
    ComponentBuilder& method(std::string name, void (Owner::*m)(int)) {
        return add(std::move(name), ArgKind::Int, [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(argAs<int>(a)); });
    }
    template <class Owner>
    ComponentBuilder& method(std::string name, void (Owner::*m)(float)) {
        return add(std::move(name), ArgKind::Float, [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(argAs<float>(a)); });
    }
    template <class Owner>
    ComponentBuilder& method(std::string name, void (Owner::*m)(bool)) {
        return add(std::move(name), ArgKind::Bool, [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(argAs<bool>(a)); });
    }
    template <class Owner>
    ComponentBuilder& method(std::string name, void (Owner::*m)(const std::string&)) {
        return add(std::move(name), ArgKind::String, [m](Component& c, const MethodArg& a) { (static_cast<T&>(c).*m)(argAs<std::string>(a)); });
    }

private:
    template <class V>
    static V argAs(const MethodArg& a) {
        // An argument of the exact type is passed as it is. Otherwise numbers and flags are
        // converted: 2.7f becomes 2 for an int method, and 3 becomes true for a bool one.
        if (auto* v = std::get_if<V>(&a)) return *v;
        // Strings are left out because a number has no static_cast to std::string.
        if constexpr (!std::is_same_v<V, std::string>) {
            if (auto* i = std::get_if<int>(&a)) return static_cast<V>(*i);
            if (auto* f = std::get_if<float>(&a)) return static_cast<V>(*f);
            if (auto* b = std::get_if<bool>(&a)) return static_cast<V>(*b);
        }
        // Reached without an argument, or with one that cannot be converted: text given to an int
        // method arrives as 0.
        return V{};
    }
    ComponentBuilder& add(std::string name, ArgKind kind, std::function<void(Component&, const MethodArg&)> call) {
        descriptor_.methods.push_back({std::move(name), kind, std::move(call)});
        return *this;
    }
    // Refers to the registry's own entry, so what was registered stays when the temporary builder
    // is gone.
    ComponentDescriptor& descriptor_;
};

template <class T>
ComponentBuilder<T> reflectComponent(std::string name) {
    return ComponentBuilder<T>(std::move(name));
}

}  // namespace quarn
