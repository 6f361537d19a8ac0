#pragma once
// Weak references to objects and components: an index and a generation, empty once the target dies.
#include "engine/core/object.h"

#include <cstddef>

namespace quarn {

Object* resolveHandle(World* world, Handle handle);

class RefBase {
public:
    Handle handle() const { return handle_; }
    World* world() const { return world_; }
    // Points the reference at another slot; used when a copied subtree remaps its inner references.
    void rebind(World* world, Handle handle) { world_ = world, handle_ = handle; }
    void reset() { world_ = nullptr, handle_ = {}; }

protected:
    World* world_ = nullptr;
    Handle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) rebind(&target->world(), target->handle());
    }
    Ref(T& target) : Ref(&target) {}

    T* get() const { return static_cast<T*>(resolveHandle(world_, handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

}  // namespace quarn
