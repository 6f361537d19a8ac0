/*
 * Gives feedback tests a player and a canvas whose marker and edge are ready once the constructor
 * has run. A test that needs a gun calls arm() first, then lookAt() to aim and shoot() to fire;
 * these helpers step the frames their effects need. The scene's world owns the objects, and the
 * fixture merely points at them.
 */
#pragma once
// A fight built in code with the feedback canvas: the player armed with a rifle that has no spread
// or recoil, the hit marker at the screen's centre and the damage edge over the whole screen.
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/feedback/damage_edge.h"
#include "game/feedback/hit_marker.h"
#include "kits/shooter/player/smooth_look.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "tests/support/fight_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quarn::game {

class FeedbackScene : public ::testing::Test {
protected:
    FeedbackScene() {
        scene.ground();
        player = &scene.player({0, 0.05f, 0});
        // No smoothing, so a turn of the view is not spread over many frames.
        player->gameObject().addComponent<shooter::SmoothLook>().smoothTime = 0;
        controls = player->gameObject().getComponent<testing::Controls>();
        GameObject& canvasObject = scene.world.createObject("FeedbackCanvas");
        canvasObject.addComponent<Canvas>().sortOrder = 1;
        // Equal anchors pin the marker to the centre at a fixed 64 by 64, while the edge's anchors
        // span the canvas, so its zero size means no difference from the full screen.
        marker = &element("HitMarker", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64}).addComponent<HitMarker>();
        edge = &element("DamageEdge", canvasObject, {0, 0}, {1, 1}, {0, 0}).addComponent<DamageEdge>();
    }

    GameObject& element(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size) {
        GameObject& o = scene.world.createObject(name, &parent.transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.sizeDelta = size;
        return o;
    }

    shooter::Weapon& arm() {
        GameObject* weapons = scene.world.find("Main Camera/Weapons");
        auto& rig = weapons->addComponent<shooter::WeaponInventory>();
        rig.player = &player->gameObject();
        // Inactive until its fields are set, and placed under the inventory before equip asks for
        // it by name.
        GameObject& o = scene.world.createObject("M4", &weapons->transform(), false);
        o.transform().setLocalPosition({0.25f, -0.25f, 0.5f});
        auto& rifle = o.addComponent<shooter::Weapon>();
        rifle.weaponName = shooter::WeaponName::M4;
        rifle.weaponClass = shooter::WeaponClass::Rifle;
        rifle.haveWeapon = true;
        rifle.spread = rifle.movingSpread = 0;
        rifle.recoil = 0;
        rig.equip(shooter::WeaponName::M4, shooter::WeaponName::Unarmed);
        scene.run(0.1);
        return rifle;
    }
    void lookAt(glm::vec3 point) {
        auto* look = player->gameObject().getComponent<shooter::SmoothLook>();
        look->faceTowards(point);
        const glm::vec3 to = point - player->gameObject().getComponent<shooter::FPSMovement>()->eyePosition();
        // Pitch is measured from the eye: a point 3 m above it and 4 m away gives atan2(3, 4),
        // about 37 degrees up.
        look->setPitch(glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z))));
        scene.run(0.3);
    }
    // One pull of the trigger.
    void shoot() {
        controls->fireHold = true;
        scene.world.frame(testing::FightScene::kFrame);
        // The second frame lets the release register, so the next call counts as a new pull.
        controls->fireHold = false;
        scene.world.frame(testing::FightScene::kFrame);
    }
    // Every corner the UI drew in the last frame (the canvas holds only the feedback).
    std::size_t drawnVertices() const { return scene.world.service<UiDrawList>()->vertices.size(); }

    // Declared before ui, whose initialiser already uses the scene's world.
    testing::FightScene scene;
    UiSystem& ui = scene.world.addService<UiSystem>(scene.world);
    shooter::FPSPlayer* player = nullptr;
    testing::Controls* controls = nullptr;
    HitMarker* marker = nullptr;
    DamageEdge* edge = nullptr;
};

}  // namespace quarn::game
