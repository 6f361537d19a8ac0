#pragma once
// The player's legs: walks, sprints, crouches, lies prone and jumps in fixed steps on the capsule
// motor, with quick acceleration and a firm fall; footsteps are heard by sound and by characters.
// It keeps the capsule collider on its object (layer 11) the size of the current stance.
#include "engine/core/component.h"
#include "kits/shooter/player/character_motor.h"

#include <glm/glm.hpp>
#include <string>

namespace quarn::shooter {

class FighterCommand;

enum class Stance { Standing, Crouching, Prone };

class FPSMovement : public Component {
public:
    float walkSpeed = 4.2f;
    float sprintSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 0.9f;
    float jumpHeight = 1.1f;       // metres the feet rise when standing
    float crouchJumpHeight = 0.5f;
    float standingHeight = 1.8f;
    float crouchingHeight = 1.15f;
    float proneHeight = 0.6f;
    float radius = 0.35f;
    float stepHeight = 0.4f;
    float slopeLimit = 45.0f;
    float gravity = 22.0f;             // m/s², firmer than free fall so jumps do not float
    float groundAcceleration = 55.0f;  // m/s² towards the wanted velocity
    float groundBraking = 70.0f;
    float airAcceleration = 10.0f;
    float stanceChangeSpeed = 5.0f;    // metres of height per second
    float eyeBelowTop = 0.12f;
    // Footsteps: one every stride, heard by characters within these reaches.
    float strideLength = 2.2f;
    float walkNoise = 10.0f, sprintNoise = 18.0f, crouchNoise = 3.0f;
    std::string footstepClip = "click";
    float footstepVolume = 0.25f;

    // Running: set each step from the controls; an auto-walk may force it.
    bool sprintActive = false;

    bool grounded() const { return grounded_; }
    Stance stance() const { return stance_; }
    bool crouched() const { return stance_ == Stance::Crouching; }
    bool prone() const { return stance_ == Stance::Prone; }
    bool climbing() const { return climb_.active; }
    bool moving() const { return glm::length(glm::vec2(velocity_.x, velocity_.z)) > 0.3f; }
    glm::vec3 velocity() const { return velocity_; }
    float height() const { return height_; }
    // The eye, between the last two fixed steps so the view moves smoothly at any frame rate.
    glm::vec3 eyePosition() const;
    int footsteps() const { return footsteps_; }

    // Pulls the player up and over onto `top` (a point on the ledge's walkable surface).
    void climbTo(glm::vec3 top);
    // Puts the player at once at a position (spawns, restarts).
    void teleport(glm::vec3 feet);

    void start() override;
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;

private:
    MotorSettings settings(float height) const;
    Stance wantedStance(const FighterCommand* controls) const;
    void changeStance(Stance wanted, const CharacterMotor& motor);
    float speedFor(const FighterCommand* controls) const;
    void walk(const FighterCommand* controls, float dt);
    void stepClimb(float dt);
    void footstep(float travelled);
    void fitCollider();

    glm::vec3 velocity_{0};
    glm::vec3 previousFeet_{0}, feet_{0};
    bool grounded_ = false;
    bool jumpQueued_ = false;
    Stance stance_ = Stance::Standing;
    float height_ = 1.8f;
    float strideLeft_ = 0;
    int footsteps_ = 0;
    struct Climb {
        bool active = false;
        glm::vec3 from{0}, top{0};
        float t = 0;
    } climb_;
};

}  // namespace quarn::shooter
