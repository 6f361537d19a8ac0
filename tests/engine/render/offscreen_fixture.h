#pragma once
// A world drawing into an offscreen window (SDL's offscreen driver, no display needed), with one
// camera at the origin looking along +z. Tests skip when the machine cannot make a GL context.
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quarn::testing {

inline constexpr glm::ivec2 kScreen{160, 120};
inline const Color kClear{0, 0, 1, 1};

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            world.addService<Window>(WindowSettings::offscreenOf(kScreen));
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no OpenGL 3.3 context can be made on this machine: " << e.what();
        }
        renderer = &world.addService<Renderer>(world, RenderBackend::OpenGL, kScreen);
        camera = &world.createObject("Camera").addComponent<Camera>();
        camera->backgroundColor = kClear;
    }

    MeshRenderer& addMesh(std::string meshName, glm::vec3 position, Color color) {
        GameObject& object = world.createObject("Mesh");
        object.transform().setPosition(position);
        auto& mesh = object.addComponent<MeshRenderer>();
        mesh.mesh = std::move(meshName);
        mesh.color = color;
        return mesh;
    }

    PixelImage drawFrame() {
        world.frame(1.0 / 60.0);
        return renderer->readPixels();
    }

    World world;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

inline glm::ivec3 rgbOf(glm::u8vec4 p) { return {p.x, p.y, p.z}; }

}  // namespace quarn::testing
