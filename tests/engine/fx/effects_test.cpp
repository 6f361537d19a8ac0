/*
 * Checks the particle effects: how many particles live at a given time, how effects start and end,
 * and how effect files are read. Effects are defined by name, spawned or attached to get a handle,
 * and then moved on by World::frame, so the counts depend on the number of frames run. The fixture
 * tests use steps of 0.1 s and lifetimes that mostly fall between two steps, such as 0.15 s, which
 * keeps rounding from deciding a count. The file tests cover the game's own effects, single faulty
 * texts and a folder with good and bad files.
 */
#include "engine/fx/effects.h"

#include "engine/core/transform.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/mesh_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quarn {
namespace {

// Sets what decides the particle count and leaves the other settings at their defaults. burst is a
// number of particles at once, rate is particles per second, and lifetime is a range in seconds,
// so {1, 1} makes each particle live exactly one second.
EmitterSettings emitter(int burst, float rate, float duration, glm::vec2 lifetime) {
    EmitterSettings e;
    e.mesh = "box";
    e.burst = burst;
    e.rate = rate;
    e.duration = duration;
    e.lifetime = lifetime;
    return e;
}

class EffectsTest : public ::testing::Test {
protected:
    // Whole frames of a tenth of a second each.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(0.1);
    }
    World world;
    // Must stay below world: members are initialised in the order they are declared, and this one
    // needs the finished World.
    Effects& effects = Effects::of(world);
};

TEST_F(EffectsTest, BurstsRatesDelaysAndLifetimesGiveTheParticleCountsThatWereAskedFor) {
    struct Case {
        const char* what;
        std::vector<EmitterSettings> emitters;
        std::vector<std::size_t> aliveAfterFrames;  // after spawning, then after each 0.1 s frame
    };
    // A wait of 0.2 s is two frames, so the count is 0 at the spawn, 0 after one frame and 4 after
    // the second.
    EmitterSettings delayed = emitter(4, 0, 0, {1, 1});
    delayed.delay = 0.2f;
    // In the last row, three particles living 0.15 s overlap with a stream of ten a second. That
    // gives 3 at the spawn, 3 + 1 = 4 after 0.1 s, then 2 from the stream alone once the burst has
    // died, then 3 and 4. In the second row, 20 a second adds 2 per frame and stops after 0.3 s at
    // 6.
    const Case cases[] = {
        {"a burst lives its lifetime, then is gone", {emitter(5, 0, 0, {0.25f, 0.25f})}, {5, 5, 5, 0, 0}},
        {"a rate adds its particles over its duration", {emitter(0, 20, 0.3f, {10, 10})}, {0, 2, 4, 6, 6}},
        {"a delayed burst waits", {delayed}, {0, 0, 4, 4, 4}},
        {"emitters add up", {emitter(3, 0, 0, {0.15f, 0.15f}), emitter(0, 10, 1, {10, 10})}, {3, 4, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        EffectDefinition effect;
        effect.emitters = c.emitters;
        // Each case reuses the name. The six ten-second particles of the second case are still
        // young when the third begins, so its expected start at 0 relies on the new definition
        // clearing what the old one had playing.
        effects.define("test", effect);
        const EffectHandle handle = effects.spawn("test", {0, 0, 0});
        ASSERT_TRUE(handle.valid()) << c.what;
        std::vector<std::size_t> alive{effects.liveParticles()};
        // Starts at 1 because the first count was taken right after the spawn, before a frame ran.
        for (std::size_t i = 1; i < c.aliveAfterFrames.size(); ++i) {
            run(1);
            alive.push_back(effects.liveParticles());
        }
        EXPECT_EQ(alive, c.aliveAfterFrames) << c.what;
    }
}

// With a lifetime of 0.15 s the effect still plays after one frame and has ended after two, which
// frees its slot. The next spawn gets the same index, so a handle must be told apart by more than
// that index.
TEST_F(EffectsTest, AOneShotEndsWithItsLastParticleAndItsSlotServesTheNextEffect) {
    EffectDefinition effect;
    effect.emitters = {emitter(2, 0, 0, {0.15f, 0.15f})};
    effects.define("pop", effect);
    const EffectHandle first = effects.spawn("pop", {1, 2, 3});
    EXPECT_TRUE(effects.playing(first));
    run(1);
    EXPECT_TRUE(effects.playing(first));
    run(1);
    EXPECT_FALSE(effects.playing(first));
    EXPECT_EQ(effects.liveEffects(), 0u);
    const EffectHandle second = effects.spawn("pop", {0, 0, 0});
    EXPECT_EQ(second.index, first.index);
    EXPECT_FALSE(effects.playing(first)) << "an old handle does not reach the slot's new effect";
    // Stopping through the outdated handle must leave the new effect in the same slot alone.
    effects.stop(first);
    EXPECT_TRUE(effects.playing(second));
}

TEST_F(EffectsTest, ALoopingEffectFollowsItsObjectUntilStoppedOrGone) {
    EffectDefinition trail;
    trail.loop = true;
    trail.emitters = {emitter(0, 10, 0, {0.35f, 0.35f})};
    effects.define("trail", trail);
    GameObject& rocket = world.createObject("Rocket");
    auto& emitterComponent = rocket.addComponent<ParticleEmitter>();
    emitterComponent.effect = "trail";
    emitterComponent.play();
    run(10);
    EXPECT_TRUE(emitterComponent.playing());
    EXPECT_EQ(effects.liveParticles(), 3u) << "ten a second, each living 0.35 s";
    rocket.setActive(false);  // disabling the emitter stops the effect; the particles die out
    run(1);
    EXPECT_LE(effects.liveParticles(), 3u);
    // Together with the frame before, this is 0.5 s without new particles, longer than the 0.35 s
    // that one lives.
    run(4);
    EXPECT_EQ(effects.liveParticles(), 0u);
    EXPECT_EQ(effects.liveEffects(), 0u);

    GameObject& plane = world.createObject("Plane");
    // Here the effect is tied to a transform directly, without a ParticleEmitter that could stop
    // it, so it has to notice by itself that the object is gone.
    const EffectHandle handle = effects.attach("trail", plane.transform());
    run(3);
    world.destroy(plane);
    run(5);
    EXPECT_FALSE(effects.playing(handle)) << "the object went away, so the effect ended";
}

TEST_F(EffectsTest, UnknownEffectsAreReportedOnceAndSpawnNothing) {
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(effects.spawn("fireworks", {0, 0, 0}).valid());
    const auto& lines = world.log().lines();
    // The name is searched with its quotes, as the log line writes it. Three failed spawns must
    // leave one such line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("\"fireworks\"") != std::string::npos; }), 1);
    EXPECT_EQ(effects.liveParticles(), 0u);
}

// However many effects play, the live particles stay within the bound; the effect that meets it, and a
// mesh no library has, are each told once.
TEST_F(EffectsTest, LiveParticlesStayWithinTheirBoundAndEachProblemIsToldOnce) {
    // Four of these ask for 4000 particles a second over the five seconds run below, 20000 in all,
    // and none dies because each lives 20 s. Only the bound can hold the count down.
    EffectDefinition hose;
    hose.loop = true;
    hose.emitters = {emitter(0, 1000, 0, {20, 20})};
    effects.define("hose", hose);
    EffectDefinition odd;
    // Its particle lives 0.1 s and is long gone when the total is compared. Spawning it five times
    // shows that the unknown mesh is not reported again.
    odd.emitters = {emitter(1, 0, 0, {0.1f, 0.1f})};
    odd.emitters[0].mesh = "teapot";
    effects.define("odd", odd);
    for (int i = 0; i < 4; ++i) effects.spawn("hose", {0, 0, 0});
    for (int i = 0; i < 5; ++i) {
        effects.spawn("odd", {0, 0, 0});
        run(10);
    }
    EXPECT_EQ(effects.liveParticles(), Effects::kMaxLiveParticles);
    const auto& lines = world.log().lines();
    const auto count = [&](const char* fragment) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    };
    EXPECT_EQ(count("\"hose\""), 1) << world.log().lines().back();
    EXPECT_EQ(count("\"teapot\""), 1);
}

TEST(EffectFiles, EveryEffectTheGameNeedsLoadsAndDrawsWithKnownMeshes) {
    World world;
    // No content folder is added to this world, so the game's effects must be found without one.
    Effects& effects = Effects::of(world);
    for (const char* name : {"muzzle_flash", "tracer", "impact_dust", "impact_sparks", "hit_puff", "explosion",
                             "smoke_trail", "landing_dust", "wind_streaks"}) {
        const EffectDefinition* effect = effects.find(name);
        ASSERT_NE(effect, nullptr) << name;
        for (const EmitterSettings& e : effect->emitters)
            EXPECT_TRUE(MeshLibrary::of(world).find(e.mesh).valid()) << name << " uses " << e.mesh;
        EXPECT_TRUE(effects.spawn(name, {0, 0, 0}, {0, 0, 1}).valid()) << name;
    }
    // The text after << is evaluated only on failure, when the log has at least one line, so
    // front() is not called on an empty log.
    EXPECT_FALSE(world.log().contains("effect file")) << world.log().lines().front();
}

TEST(EffectFiles, AFaultyFileNamesTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is a phrase or the JSON pointer of the faulty value. A rate of 5 without a
    // duration is refused at /emitters/0/duration, because a one-shot would have no end.
    const Case cases[] = {
        {"{\"emitters\": [", "not valid JSON"},
        {"[]", "at the top level"},
        {"{\"emiters\": []}", "/emiters"},
        {"{\"emitters\": []}", "at least one emitter"},
        {"{\"emitters\": [{\"burst\": \"many\"}]}", "/emitters/0/burst"},
        {"{\"emitters\": [{\"burst\": -1}]}", "/emitters/0/burst"},
        {"{\"emitters\": [{\"lifetime\": [0, 1]}]}", "/emitters/0/lifetime"},
        {"{\"emitters\": [{\"colors\": []}]}", "/emitters/0/colors"},
        {"{\"emitters\": [{\"rate\": 5}]}", "/emitters/0/duration"},
        {"{\"emitters\": [{\"blend\": \"Glow\"}]}", "/emitters/0/blend"},
        // What would run away: particles living for ages, born by the thousand, one-shots never ending.
        {"{\"emitters\": [{\"lifetime\": [1, 1e30]}]}", "/emitters/0/lifetime"},
        {"{\"loop\": true, \"emitters\": [{\"rate\": 10000}]}", "/emitters/0/rate"},
        {"{\"emitters\": [{\"burst\": 5000}]}", "/emitters/0/burst"},
        {"{\"emitters\": [{\"rate\": 5, \"duration\": 1e30}]}", "/emitters/0/duration"},
        {"{\"emitters\": [{\"burst\": 1, \"delay\": 1e30}]}", "/emitters/0/delay"},
        {"{\"emitters\": [{\"burst\": 1e999}]}", "not valid JSON"},
        {"{\"emitters\": [{\"burst\": 1, \"size\": [1e300, 1]}]}", "/emitters/0/size"},
    };
    for (const Case& c : cases) {
        EffectDefinition effect;
        std::string error;
        EXPECT_FALSE(parseEffect(c.text, "bad.json", effect, error)) << c.text;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
    EffectDefinition loop;
    std::string error;
    // The same rate without a duration is accepted here, since a looping effect runs until it is
    // stopped.
    EXPECT_TRUE(parseEffect("{\"loop\": true, \"emitters\": [{\"rate\": 5}]}", "good.json", loop, error)) << error;
}

TEST(EffectFiles, ABadFileInTheFolderIsSkippedWithOneErrorAndTheRestLoad) {
    const auto folder = std::filesystem::temp_directory_path() / "quarn_effects_test";
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const char* text) {
        // Mode "w" empties an existing file, so files of these names left by an aborted run do no
        // harm.
        std::FILE* f = std::fopen((folder / name).string().c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
    };
    write("good.json", "{\"emitters\": [{\"burst\": 2}]}");
    write("broken.json", "{\"emitters\": 3}");
    write("notes.txt", "not an effect");
    World world;
    Effects& effects = Effects::of(world);
    // The result counts the effects loaded: good.json is one, broken.json is refused with a log
    // line, and notes.txt is not taken as an effect.
    EXPECT_EQ(effects.loadFolder(folder.string()), 1);
    EXPECT_NE(effects.find("good"), nullptr);
    EXPECT_EQ(effects.find("broken"), nullptr);
    EXPECT_TRUE(world.log().contains("broken.json"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quarn
