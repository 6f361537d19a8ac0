#pragma once
// The camera that follows a driven vehicle, as the HUD and the action bridge see it. A vehicle kit's
// camera component implements it; while the camera is in use the player is driving.
namespace quarn {
class Transform;
}

namespace quarn::vehicle {

class FollowCamera {
public:
    virtual ~FollowCamera() = default;
    // True while the camera is enabled, that is while the player drives.
    virtual bool following() const = 0;
    virtual Transform* followTarget() const = 0;
    // How many alternative view points the camera has beside its main one.
    virtual int alternativeViewCount() const = 0;
    // The view shown: 0 the main one, 1..alternativeViewCount() the alternatives.
    virtual int Switch() const = 0;
    virtual void setSwitch(int view) = 0;
};

}  // namespace quarn::vehicle
