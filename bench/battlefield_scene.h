/*
 * Fills a world with a fixed scene worked out from loop indices and a fixed terrain seed, so the
 * same counts give the same layout. buildBattlefield activates the terrain first, because
 * placeModel, the emitters and the camera all ask it for the height under their x and z. Models
 * and emitters are created inactive, given their components and settings, and only then activated,
 * so activation finds them complete. Ground positions are 2D points whose y is the world's z.
 */
#pragma once
// The battlefield the renderer is measured on: 400 x 400 m of hills, 60 buildings, 300 props,
// 100 soldiers running their clips and 30 live emitters, seen from a soldier's height across it.
#include "engine/core/world.h"
#include "engine/anim/animator.h"
#include "engine/fx/particle_emitter.h"
#include "engine/model/model_renderer.h"
#include "engine/model/scene_palette.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/render_settings.h"
#include "engine/terrain/terrain.h"

#include <cmath>

namespace quarn::bench {

struct BattlefieldCounts {
    int buildings = 60, props = 300, soldiers = 100, emitters = 30;
};

namespace detail {

// The caller has to activate the returned object, after adding any further components, as the
// soldiers do.
inline GameObject& placeModel(World& world, Terrain& ground, const char* model, glm::vec2 at, float yaw) {
    GameObject& object = world.createObject(model, nullptr, false);
    object.transform().setPosition({at.x, ground.heightAt(at.x, at.y), at.y});
    object.transform().setEulerAngles({0, yaw, 0});
    object.addComponent<ModelRenderer>().model = model;
    return object;
}

}  // namespace detail

// Builds the scene into the world (its renderer, if any, already added).
inline void buildBattlefield(World& world, const BattlefieldCounts& counts = {}) {
    world.createObject("Palette").addComponent<ScenePalette>().palette = "desert";
    auto& look = world.createObject("Look").addComponent<RenderSettings>();
    look.fog = true;
    look.fogColor = {0.80f, 0.78f, 0.70f, 1};
    // Fog and horizon share one colour, so ground lost in the fog blends into the sky behind it.
    look.horizonColor = look.fogColor;
    look.skyColor = {0.36f, 0.56f, 0.82f, 1};
    look.fogStartDistance = 60;
    look.fogEndDistance = 260;
    look.ambientLight = {0.42f, 0.42f, 0.46f, 1};
    GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<DirectionalLight>().color = {1, 0.95f, 0.84f, 1};

    GameObject& groundObject = world.createObject("Ground", nullptr, false);
    auto& ground = groundObject.addComponent<Terrain>();
    ground.seed = 7;
    ground.shape.size = {400, 400};
    ground.shape.hillHeight = 10;
    groundObject.setActive(true);

    const char* buildings[] = {"house_small", "house_medium", "house_large", "watch_tower"};
    for (int i = 0; i < counts.buildings; ++i) {
        // Ten to a row, 34 m apart in x and 52 m in z: building 59 is column 9 of row 5, at (153,
        // 140).
        const glm::vec2 at(float(i % 10) * 34 - 153, float(i / 10) * 52 - 120);
        detail::placeModel(world, ground, buildings[i % 4], at, float(i % 4) * 90).setActive(true);
    }
    const char* props[] = {"crate", "barrel_red", "sandbags", "fence", "wall", "tree", "palm", "rock", "cactus"};
    for (int i = 0; i < counts.props; ++i) {
        // 2.39996 radians is the golden angle, and the square root keeps the density roughly even
        // as the spiral widens: prop 0 lies 12 m out, prop 100 at 117 m.
        const float angle = float(i) * 2.39996f, radius = 12 + std::sqrt(float(i)) * 10.5f;
        detail::placeModel(world, ground, props[i % 9], {std::cos(angle) * radius, std::sin(angle) * radius}, float(i * 47 % 360)).setActive(true);
    }
    for (int i = 0; i < counts.soldiers; ++i) {
        // Odd rows shift by 4 m, which staggers the ranks: soldier 13 is column 3 of row 1, at
        // (-9, -1).
        const glm::vec2 at(float(i % 10) * 9 - 40 + float(i / 10 % 2) * 4, float(i / 10) * 9 - 10);
        GameObject& soldier = detail::placeModel(world, ground, i % 2 ? "soldier_olive" : "soldier_tan", at, float(i * 31 % 360));
        auto& animator = soldier.addComponent<Animator>();
        animator.graph = "soldier";
        // Speeds cycle through 0, 2.5 and 5, so neighbours differ in the graph's input.
        animator.parameters = {{"Speed", float(i % 3) * 2.5f}};
        soldier.addComponent<BlobShadow>().radius = 0.45f;
        soldier.setActive(true);
    }
    // Listing the smoke twice gives it two emitters in three, 20 of the default 30.
    const char* effects[] = {"smoke_trail", "smoke_trail", "wind_streaks"};
    for (int i = 0; i < counts.emitters; ++i) {
        const glm::vec2 at(float(i % 6) * 24 - 60, float(i / 6) * 20 + 6);
        GameObject& source = world.createObject("Emitter", nullptr, false);
        source.transform().setPosition({at.x, ground.heightAt(at.x, at.y) + 1, at.y});
        source.addComponent<ParticleEmitter>().effect = effects[i % 3];
        source.setActive(true);
    }

    GameObject& eye = world.createObject("Camera");
    eye.tag = "MainCamera";
    eye.transform().setPosition({0, ground.heightAt(0, -40) + 6, -40});
    eye.transform().setEulerAngles({8, 0, 0});
    auto& camera = eye.addComponent<Camera>();
    camera.clearFlags = CameraClear::Sky;
    camera.farClipPlane = 500;
}

}  // namespace quarn::bench
