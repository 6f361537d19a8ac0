#pragma once
// Sits on the main camera and names the player it follows. It puts the camera at the player's eye
// (first person) or over the player's right shoulder (third person), pulled in before walls and
// other fighters' bodies, after everything else has moved. Whoever needs the player finds it
// through the main camera's control.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/raycast_hit.h"

#include <glm/glm.hpp>
#include <optional>

namespace quarn::shooter {

class FPSMovement;
class SmoothLook;

// The crosshair's ray: from the camera through the middle of the screen.
struct AimRay {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    float eyeDistance = 0;  // from the camera back to the player's eye (0 in first person)
    float reach = 0;        // how far the aim goes: 0 as far as the weapon reaches, else to the point aimed at
    LayerMask layers = kAllLayers;  // what the eyes' shots may meet; a weapon narrows it for the player
};

class CameraControl : public Component {
public:
    Ref<GameObject> player;
    bool thirdPerson = false;
    glm::vec3 shoulderOffset{0.7f, 0.25f, -3.0f};  // right, up, back from the eye
    float wallMargin = 0.25f;                      // radius kept clear around the camera
    float firstPersonFieldOfView = 65.0f;
    // Field of view while aiming; 0 keeps the normal one. Weapons set it (a scope narrows it).
    float zoomFieldOfView = 0.0f;
    float zoomSpeed = 200.0f;  // degrees of field of view per second

    static CameraControl* ofMainCamera(const World& world);
    // The player object the main camera follows, if any.
    static GameObject* mainPlayer(const World& world);
    static std::optional<AimRay> aimRay(const World& world);
    // The camera that follows this fighter (the main camera's, when it does), if any.
    static CameraControl* following(const GameObject& fighter);
    // The crosshair's ray of this camera.
    std::optional<AimRay> ownAimRay() const;

    GameObject* playerObject() const { return player.get(); }
    glm::vec3 eye() const;

    void lateUpdate() override;

private:
    glm::vec3 eye_{0};
};

}  // namespace quarn::shooter
