/*
 * Places the camera at the followed fighter's eye or over its shoulder, and tells others where it
 * aims. Each lateUpdate reads the fighter's command, movement, look and lean, keeps the resulting
 * eye point in eye_ and moves the transform from it. The eye and the aim ray are read from that
 * state, so between passes they describe the latest one.
 */
#include "kits/shooter/camera/camera_control.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/player/lean_collider.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/player/smooth_look.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<CameraControl>("CameraControl")
        .field("player", &CameraControl::player)
        .field("thirdPerson", &CameraControl::thirdPerson)
        .field("shoulderOffset", &CameraControl::shoulderOffset)
        .field("wallMargin", &CameraControl::wallMargin)
        .field("firstPersonFieldOfView", &CameraControl::firstPersonFieldOfView);
    return true;
}();

// Walls, and the other fighters' bodies: the view over the shoulder never looks out of someone else.
constexpr LayerMask kCameraBlockers = layerBit(layers::World) | layerBit(layers::Characters);
}  // namespace

CameraControl* CameraControl::ofMainCamera(const World& world) {
    Camera* camera = Camera::main(world);
    return camera ? camera->gameObject().getComponent<CameraControl>() : nullptr;
}

GameObject* CameraControl::mainPlayer(const World& world) {
    CameraControl* control = ofMainCamera(world);
    return control ? control->playerObject() : nullptr;
}

std::optional<AimRay> CameraControl::aimRay(const World& world) {
    Camera* camera = Camera::main(world);
    if (!camera) return std::nullopt;
    if (CameraControl* control = camera->gameObject().getComponent<CameraControl>()) return control->ownAimRay();
    const Transform& t = camera->transform();
    return AimRay{t.position(), t.forward(), 0};
}

std::optional<AimRay> CameraControl::ownAimRay() const {
    const Transform& t = transform();
    AimRay ray{t.position(), t.forward(), 0};
    // Over the shoulder the camera stands away from the eye, so the ray carries that gap; in first
    // person the two coincide and it stays 0.
    if (thirdPerson) ray.eyeDistance = glm::distance(t.position(), eye_);
    return ray;
}

CameraControl* CameraControl::following(const GameObject& fighter) {
    // The main camera wins when several follow the same fighter; the search through the world runs
    // only when it follows someone else.
    if (CameraControl* main = ofMainCamera(fighter.world()); main && main->player.get() == &fighter) return main;
    for (CameraControl* control : fighter.world().objectsOfType<CameraControl>())
        if (control->player.get() == &fighter) return control;
    return nullptr;
}

glm::vec3 CameraControl::eye() const { return eye_; }

void CameraControl::lateUpdate() {
    GameObject* body = player.get();
    if (!body) return;
    // Read before the placement below, so a switch of view takes effect in this same pass.
    if (const FighterCommand* controls = body->getComponent<FighterCommand>(); controls && controls->toggleCameraDown)
        thirdPerson = !thirdPerson;
    const FPSMovement* legs = body->getComponent<FPSMovement>();
    const SmoothLook* look = body->getComponent<SmoothLook>();
    const glm::quat view = look ? look->viewRotation() : body->transform().rotation();
    eye_ = legs ? legs->eyePosition() : body->transform().position();
    // Added to eye_ itself, so the shoulder cast and the aim ray's eye distance both start from
    // the leaned position.
    if (const LeanCollider* lean = body->getComponentInChildren<LeanCollider>())
        eye_ += body->transform().right() * lean->offset();

    glm::vec3 place = eye_;
    if (thirdPerson) {
        const glm::vec3 wanted = eye_ + view * shoulderOffset;
        const glm::vec3 along = wanted - eye_;
        const float length = glm::length(along);
        float reach = length;
        // A sphere of wallMargin is swept instead of a thin ray, to keep the camera clear of the
        // surface it meets. With a 3 m offset and a hit at 1.2 m, the camera stops 1.2 m from the
        // eye. A zero offset has no direction to sweep.
        if (const PhysicsWorld* physics = world().service<PhysicsWorld>(); physics && length > 0)
            if (auto hit = physics->sphereCast(eye_, wallMargin, along, length, kCameraBlockers,
                                               QueryTriggerInteraction::Ignore))
                reach = hit->distance;
        // The floor under the length turns a zero offset into the eye position instead of a
        // division by zero.
        place = eye_ + along / std::max(length, 1e-6f) * reach;
    }
    transform().setPosition(place);
    transform().setRotation(view);

    if (auto* camera = gameObject().getComponent<Camera>()) {
        // The body shows only from behind; the arms and weapon only from the eye.
        const int body = 1 << layers::PlayerBody, arms = 1 << layers::ViewModel;
        // Sets one layer's bit and clears the other's, leaving the rest of the mask as it was.
        camera->cullingMask = thirdPerson ? (camera->cullingMask | body) & ~arms : (camera->cullingMask | arms) & ~body;
        // Zoom counts only in first person, and a zoomFieldOfView of 0 means none is asked for.
        const float wantedFov = zoomFieldOfView > 0 && !thirdPerson ? zoomFieldOfView : firstPersonFieldOfView;
        // Moves at a steady rate: at zoomSpeed 120, going from 60 to 30 takes a quarter of a
        // second.
        camera->fieldOfView = math::moveTowards(camera->fieldOfView, wantedFov, zoomSpeed * time().deltaTime);
    }
}

}  // namespace quarn::shooter
