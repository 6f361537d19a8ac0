#pragma once
// A scene object: name, tag, layer, active flag, transform, components and children.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace quarn {

inline constexpr int kSurvivingScene = -1;  // scene id of objects kept across scene loads

class GameObject : public Object {
public:
    explicit GameObject(std::string name) : name(std::move(name)), transform_(*this) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The object's own switch; it can be true while activeInHierarchy() is false, for instance
    // under an inactive parent.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs creation and enable hooks inside this call; deactivation runs disable hooks.
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    int scene() const { return scene_; }
    bool isTemplate() const { return template_; }
    bool destroying() const { return destroying_; }

    template <class T, class... A>
    T& addComponent(A&&... args) {
        // The cast holds because the call returns the very component that was just made as a T.
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);

    // The answer for each type is kept until the components change: a type test per component is
    // costly (type names are compared as text across libraries) and some lookups run every frame.
    template <class T>
    T* getComponent() const {
        const std::type_info* type = &typeid(T);
        for (const KeptLookup& kept : keptLookups_)
            if (kept.type == type) return static_cast<T*>(kept.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
                found = t;
                break;
            }
        keptLookups_.push_back({type, found});
        return found;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().template getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto* child : transform_.children())
            child->gameObject().template collectInChildren<T>(out, includeInactive);
    }

    // A component came, is going or went: the kept lookups may no longer hold.
    void componentsChanged() { keptLookups_.clear(); }

    struct KeptLookup {
        const std::type_info* type;
        void* found;  // the T* getComponent<T> gave, or null
    };

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<KeptLookup> keptLookups_;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a new object does not count as active
    // until this is set.
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool template_ = false;
    int scene_ = 0;
    int rootSlot_ = -1;  // index among the world's roots, -1 when parented
};

// A reference to a transform follows its object's handle.
template <>
class Ref<Transform> : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(Transform* t) {
        if (t) rebind(&t->gameObject().world(), t->gameObject().handle());
    }
    Ref(Transform& t) : Ref(&t) {}
    Transform* get() const {
        // The cast relies on the handle naming a GameObject, as the constructor stores it;
        // rebinding to a component's handle would break it.
        auto* o = static_cast<GameObject*>(resolveHandle(world_, handle_));
        return o ? &o->transform() : nullptr;
    }
    Transform* operator->() const { return get(); }
    // Dereferences without a test, so check the reference first when the target may be gone.
    Transform& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Compares what the references resolve to, so two that both resolve to null are equal even if
    // their handles differ.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
};

}  // namespace quarn
