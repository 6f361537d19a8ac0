#pragma once
// Turns its object by finger drags on the touch screen: sideways drags turn the yaw, up and down
// the pitch, each within limits. The view glides on for a few frames after the finger stops, and a
// stun kicks the pitch up and lets it settle. It reads the touch list itself.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace quarn {
struct Touch;
}

namespace quarn::game {

class MouseLookingMachine : public Component {
public:
    float sensitivityX = 1;  // degrees per pixel per second of drag
    float sensitivityY = 1;  // follows sensitivityX every frame
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float delayMouse = 1;
    bool leftTouch = true;   // the zone left of a line past the middle, with hand-over between fingers
    bool bothAxis = true;    // yaw and pitch on this object, the camera following
    float rotationX = 0, rotationY = 0;
    float rotationXtemp = 0, rotationYtemp = 0;
    glm::quat originalRotation{1, 0, 0, 0};
    float stunY = 0;
    Ref<GameObject> Rotation;
    glm::vec2 controllerPositionTemp{0};
    glm::vec2 controllerPositionNext{0};
    int dir = 1;
    Ref<Transform> forRoot;
    int machineId = 0;
    Ref<GameObject> Cam;
    int index = -1;

    void start() override;
    void update() override;

    void Stun(float val) { stunY = val; }
    static float ClampAngle(float angle, float min, float max);

private:
    // The finger position with y measured from the top of the screen.
    glm::vec2 fingerPosition(const Touch& touch) const;
    void dragStep(const Touch& touch, float follow);
    void startTracking(const Touch& touch, int trackedIndex);
    // Returns false when the frame's turn must not be applied (tracking was handed over).
    bool scanLeftZone();
    void scanRightZone();
    void applyRotation();
};

}  // namespace quarn::game
