#pragma once
// Identity shared by scene objects and components: the world they live in and a handle to their slot.
#include <cstdint>

namespace quarn {

class World;

// An index into the world's slot table and the generation the slot had; generation 0 is empty.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool empty() const { return generation == 0; }
    friend bool operator==(Handle, Handle) = default;
};

class Object {
public:
    Object() = default;
    Object(const Object&) {}  // a copy is a new identity: the world gives it its own slot
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    World& world() const { return *world_; }
    Handle handle() const { return handle_; }

private:
    friend class World;
    World* world_ = nullptr;
    Handle handle_;
};

}  // namespace quarn
