// The small movers of the scenery: the noise-driven sway, the stick-driven turntable, the spinning
// wheel and the random skin, each in a world built in code and run through real frames.
#include "engine/core/perlin_noise.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenery/camera_shake.h"
#include "game/scenery/noise.h"
#include "game/scenery/random_skin.h"
#include "game/scenery/rotator.h"
#include "game/scenery/wheel_rotate.h"

#include <gtest/gtest.h>

#include <set>

namespace quarn::game {
namespace {

constexpr double kFrame = 0.02;

TEST(Noise, WalksThroughPerlinNoiseAtItsSpeed) {
    Random random(5);
    Noise noise(random, 2.0f);
    EXPECT_GE(noise.seed.x, 0.0f);
    EXPECT_LT(noise.seed.x, 1.0f);
    EXPECT_NE(noise.seed.x, noise.seed.y) << "two independent draws";
    float previous = 0;
    for (int i = 0; i < 200; ++i) {
        // The seed moves before the sample is taken: speed 2 times 0.05 s adds 0.1 to both
        // coordinates, and the value is read at the new place. Doubling and subtracting 1
        // stretches the noise from 0..1 to -1..1, so a sample of 0.75 becomes 0.5.
        const glm::vec2 before = noise.seed;
        const float value = noise.next(0.05f);
        EXPECT_FLOAT_EQ(noise.seed.x, before.x + 0.1f);
        EXPECT_FLOAT_EQ(noise.seed.y, before.y + 0.1f);
        EXPECT_FLOAT_EQ(value, 2 * perlinNoise(noise.seed.x, noise.seed.y) - 1);
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 1.0f);
        if (i > 0) EXPECT_LT(std::abs(value - previous), 0.5f) << "smooth from step to step";
        previous = value;
    }
}

TEST(CameraShake, SwaysRoundItsStartInTheXYPlaneAndPullsBackWhatMovedIt) {
    World world(11);
    // Created inactive so that the position is set before the shake wakes and takes it as its
    // start.
    GameObject& camera = world.createObject("camera", nullptr, false);
    camera.transform().setPosition({4, 5, 6});
    auto& shake = camera.addComponent<CameraShake>();
    camera.setActive(true);
    world.frame(kFrame);
    EXPECT_EQ(shake.initPos, glm::vec3(4, 5, 6));
    const float reach = shake.bigRadius + shake.smallRadius;
    std::set<float> xs;
    for (int i = 0; i < 100; ++i) {
        // The push comes just before a frame, and the checks after that same frame must already
        // hold. The shake therefore has to place the camera from its stored start, z included, and
        // not add to wherever it finds it.
        if (i == 50) camera.transform().setPosition({100, -20, 30});  // something else moves it
        world.frame(kFrame);
        const glm::vec3 at = camera.transform().position();
        // Each axis may sway by the full reach, so the corner of that square is the square root of
        // two, about 1.414, times as far out; 1.42 leaves room for rounding.
        EXPECT_LE(glm::length(glm::vec2(at.x - 4, at.y - 5)), reach * 1.42f) << "frame " << i;
        EXPECT_FLOAT_EQ(at.z, 6) << "frame " << i;
        xs.insert(at.x);
    }
    EXPECT_GT(xs.size(), 90u) << "it keeps moving";
}

TEST(Rotator, TurnsAboutItsUpAxisWithTheStickAndRestsWithIt) {
    World world;
    Input& input = world.addService<Input>(world);
    GameObject& table = world.createObject("table");
    auto& rotator = table.addComponent<Rotator>();
    rotator.Speed = 90;
    struct Push {
        float axis;
        double seconds;
        float yaw;  // degrees after the push
    };
    // The pushes build on one another. One second at full stick and 90 degrees a second gives 90,
    // rest keeps it, and two seconds at half stick the other way take off 0.5 * 90 * 2 = 90, back
    // to 0.
    const Push pushes[] = {{0, 1, 0}, {1, 1, 90}, {0, 1, 90}, {-0.5f, 2, 0}};
    for (const Push& p : pushes) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient a hair under
        // 50 still gives 50 frames.
        for (int i = 0; i < static_cast<int>(p.seconds / kFrame + 0.5); ++i) {
            input.setVirtualAxis("Horizontal", p.axis);
            world.frame(kFrame);
        }
        const glm::vec3 facing = table.transform().forward();
        EXPECT_NEAR(glm::degrees(std::atan2(facing.x, facing.z)), p.yaw, 0.5f) << "after pushing " << p.axis;
        EXPECT_NEAR(facing.y, 0, 1e-5f) << "only about the up axis";
    }
}

TEST(WheelRotate, SpinsByItsSpeedEachFrameAboutItsOwnXAxisAndNotAtZero) {
    for (const float speed : {0.0f, 10.0f}) {
        World world;
        GameObject& wheel = world.createObject("wheel");
        // The quarter turn points the wheel's own x axis away from the world's. A spin about the
        // world's axis would then swing the axle and be caught.
        wheel.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        const glm::vec3 axle = wheel.transform().right();
        wheel.addComponent<WheelRotate>().speed = speed;
        for (int i = 0; i < 3; ++i) world.frame(kFrame);
        EXPECT_NEAR(glm::length(wheel.transform().right() - axle), 0, 1e-5f) << "the axle stays put";
        const glm::vec3 up = wheel.transform().up();
        // The speed is degrees a frame, not a second: 10 over three frames tilts the up axis by
        // 30. The clamp keeps acos from returning NaN when rounding pushes the value past 1.
        EXPECT_NEAR(glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))), speed * 3, 0.01f) << speed;
    }
}

TEST(RandomSkin, DressesTheBodyInOneOfItsSkinsAndLeavesItWithNone) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        World world(seed);
        GameObject& figure = world.createObject("figure", nullptr, false);
        auto& body = figure.addComponent<MeshRenderer>();
        // Black adds up to 0 while each skin adds up to 1, so a body that was never dressed fails
        // the sum below.
        body.color = Color{0, 0, 0, 1};
        auto& skin = figure.addComponent<RandomSkin>();
        skin.Body = &body;
        skin.skins = {Material{Color{1, 0, 0, 1}}, Material{Color{0, 1, 0, 1}}, Material{Color{0, 0, 1, 1}}};
        figure.setActive(true);
        world.frame(kFrame);
        const Color c = body.color;
        seen.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
        EXPECT_EQ(c.r + c.g + c.b, 1.0f) << "one of the list, seed " << seed;
    }
    // The seeds are the same 24 on every run, and between them they must pick each of the three
    // skins at least once.
    EXPECT_EQ(seen.size(), 3u) << "every skin turns up";
    World world;
    GameObject& figure = world.createObject("figure", nullptr, false);
    auto& body = figure.addComponent<MeshRenderer>();
    body.color = Color{0.2f, 0.3f, 0.4f, 1};
    figure.addComponent<RandomSkin>().Body = &body;
    figure.setActive(true);
    world.frame(kFrame);
    EXPECT_EQ(body.color, (Color{0.2f, 0.3f, 0.4f, 1})) << "an empty list keeps the material";
}

}  // namespace
}  // namespace quarn::game
