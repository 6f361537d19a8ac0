#pragma once
// The camera that circles the player while the animated driver body is shown; a vehicle kit's camera
// component implements it. Its target is the player's body.
namespace quarn {
class Transform;
}

namespace quarn::vehicle {

class OrbitCamera {
public:
    virtual ~OrbitCamera() = default;
    virtual Transform* orbitTarget() const = 0;
};

}  // namespace quarn::vehicle
