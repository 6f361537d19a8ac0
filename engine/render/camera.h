#pragma once
// A perspective view of the scene from its object (looking along +z, +y up). Enabled cameras draw
// in increasing depth, each into its viewport rectangle of the screen.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/roster.h"

#include <glm/glm.hpp>

namespace quarn {

class World;

// Sky: the scene settings' sky gradient behind everything (drawn only where nothing else is).
enum class CameraClear { SolidColor, Depth, Nothing, Sky };

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;                  // drawing order: lower first
    glm::vec4 rect{0, 0, 1, 1};       // viewport x, y, width, height as fractions of the screen
    int cullingMask = -1;             // bit per object layer drawn

    // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth; null if none.
    static Camera* main(const World& world);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // Pixels of a screen of this size (origin bottom-left); z is the distance in front of the camera.
    glm::vec3 worldToScreenPoint(glm::vec3 world, glm::ivec2 screen) const;
    Ray screenPointToRay(glm::vec2 pixel, glm::ivec2 screen) const;

    void onEnable() override;
    void onDisable() override;

    RosterSlot rosterSlot;  // kept by the renderer

private:
    glm::vec4 viewportPixels(glm::ivec2 screen) const;
};

}  // namespace quarn
