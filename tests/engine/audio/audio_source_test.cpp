/*
 * Plays AudioSource components in a world without an audio device, where frames alone move the
 * voices on. AudioWorld registers the clips and the device as services and supplies a test tone; a
 * test sets fields on a source, runs frames and reads the voices from device.playing(). The later
 * cases turn to the clip store, with its generated clips and WAV loading, and to opening a real or
 * dummy output.
 */
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace quarn {
namespace {

// A headless world: no device, so voices move on with each frame's time.
struct AudioWorld {
    AudioWorld() {
        clips.add({"tone", 1000, std::vector<float>(500, 1.0f)});  // half a second
    }
    // The object is built inactive so that clip and playOnAwake are set before setActive(true)
    // wakes the source.
    AudioSource& source(bool playOnAwake = false, std::string clip = "tone") {
        GameObject& object = world.createObject("Speaker", nullptr, false);
        auto& s = object.addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.playOnAwake = playOnAwake;
        object.setActive(true);
        return s;
    }
    // Steps of 10 ms. Adding 0.5 rounds to the nearest frame, as a product such as 0.29 * 100 can
    // land just under 29 and would be cut to 28.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 100 + 0.5); ++i) world.frame(0.01);
    }
    // The world comes first because the two references below are bound to services made in it.
    World world;
    AudioClips& clips = world.addService<AudioClips>(world.log());
    AudioDevice& device = world.addService<AudioDevice>(world, AudioOutput::None);
};

TEST(AudioSource, PlaysOnAwakeStopsAndEndsWithItsClip) {
    AudioWorld a;
    AudioSource& s = a.source(true);
    EXPECT_TRUE(s.isPlaying());
    a.run(0.3);
    EXPECT_TRUE(s.isPlaying());
    a.run(0.3);
    EXPECT_FALSE(s.isPlaying()) << "a half-second clip has ended after 0.6 s";
    s.play();
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(a.device.playing().empty());
}

TEST(AudioSource, LoopsUntilStoppedOrDisabled) {
    AudioWorld a;
    AudioSource& s = a.source();
    s.loop = true;
    s.play();
    a.run(2);
    EXPECT_TRUE(s.isPlaying());
    // A looping voice has no end of its own, so disabling the object has to stop it.
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(a.device.playing().empty());
}

TEST(AudioSource, OneShotsMixOverTheMainClipAtTheirVolumeScale) {
    AudioWorld a;
    AudioSource& s = a.source();
    s.volume = 0.5f;
    s.loop = true;
    s.play();
    s.playOneShot("tone", 1.6f);  // 0.8 of full loudness whatever the source's volume
    auto playing = a.device.playing();
    ASSERT_EQ(playing.size(), 2u);
    // The second voice is the one-shot: source volume 0.5 times scale 1.6 is 0.8, so a scale may
    // be above 1.
    EXPECT_FLOAT_EQ(playing[1].volume, 0.8f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(a.device.playing().size(), 1u) << "stop leaves one-shots playing";
    a.run(0.6);
    EXPECT_TRUE(a.device.playing().empty());
}

TEST(AudioSource, VolumePitchAndMuteReachTheVoicesAtTheEndOfTheFrame) {
    AudioWorld a;
    AudioSource& s = a.source();
    s.loop = true;
    s.play();
    s.volume = 0.25f;
    s.pitch = 1.5f;
    a.run(0.01);
    EXPECT_FLOAT_EQ(a.device.playing().at(0).volume, 0.25f);
    EXPECT_FLOAT_EQ(a.device.playing().at(0).pitch, 1.5f);
    s.mute = true;
    a.run(0.01);
    // Muting keeps the voice in the list and takes its volume to 0, so at(0) still finds it.
    EXPECT_FLOAT_EQ(a.device.playing().at(0).volume, 0.0f);
}

TEST(AudioSource, SpatialSourcesFadeWithDistanceFromTheListener) {
    AudioWorld a;
    a.world.createObject("Ears").addComponent<AudioListener>();
    AudioSource& s = a.source();
    s.loop = true;
    s.spatialBlend = 1;
    s.minDistance = 2;
    s.maxDistance = 50;
    s.play();
    struct Case { float distance; float volume; };
    // Full volume up to minDistance, then minDistance / distance: 2 / 4 = 0.5 and 2 / 40 = 0.05.
    // At 60, beyond maxDistance, the source is silent.
    for (const Case c : {Case{1, 1}, Case{4, 0.5f}, Case{40, 0.05f}, Case{60, 0}}) {
        s.transform().setPosition({c.distance, 0, 0});
        a.run(0.01);
        EXPECT_NEAR(a.device.playing().at(0).volume, c.volume, 1e-5) << "at " << c.distance;
    }
}

TEST(AudioSource, MasterVolumeIsClampedAndAMissingClipPlaysNothing) {
    AudioWorld a;
    a.device.setMasterVolume(3);
    EXPECT_FLOAT_EQ(a.device.masterVolume(), 1.0f);
    a.device.setMasterVolume(-1);
    EXPECT_FLOAT_EQ(a.device.masterVolume(), 0.0f);
    AudioSource& s = a.source(false, "no_such_clip");
    s.play();
    // The second call must not add another warning about the same clip.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    int warnings = 0;
    for (const auto& line : a.world.log().lines()) warnings += line.find("no_such_clip") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(AudioClips, EverySynthesisedClipHasSoundWithinRange) {
    World world;
    AudioClips clips(world.log());
    for (std::string_view name : synthesisedClipNames()) {
        const auto clip = clips.find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.02) << name;
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.05f) << name << " is audible";
    }
    EXPECT_GT(clips.find("music_menu")->length(), 10.0);
    EXPECT_EQ(clips.find("click"), clips.find("click")) << "made once and kept";
}

// A 16-bit stereo PCM WAV file of the given frames (left, right).
void writeWav(const std::string& path, const std::vector<std::pair<short, short>>& frames, int rate) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = std::uint32_t(frames.size() * 4);
    // The commas run the writes in order, which the layout relies on. The RIFF size is 36 + data
    // because the 44-byte header leaves out its own first 8 bytes. A frame is two 16-bit samples,
    // hence 4 bytes per frame and rate * 4 bytes per second.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(rate),
        u32(rate * 4), u16(4), u16(16), out.write("data", 4), u32(bytes);
    for (auto [l, r] : frames) u16(std::uint16_t(l)), u16(std::uint16_t(r));
}

TEST(AudioClips, WavFilesLoadAsMonoAndBadFilesAreReported) {
    World world;
    AudioClips clips(world.log());
    const std::string path = (std::filesystem::temp_directory_path() / "quarn_audio_test.wav").string();
    // 16384 of 32768 is 0.5, and both channels are equal, so the mono mix keeps that value. Three
    // frames must give three samples, not six.
    writeWav(path, {{16384, 16384}, {-16384, -16384}, {0, 0}}, 8000);
    ASSERT_TRUE(clips.loadWav(path, "beep"));
    const auto clip = clips.find("beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 8000);
    ASSERT_EQ(clip->samples.size(), 3u);
    EXPECT_NEAR(clip->samples[0], 0.5f, 1e-3);
    EXPECT_NEAR(clip->samples[1], -0.5f, 1e-3);
    // The temporary stream closes at the end of the statement, so the text has replaced the WAV
    // data before loadWav() opens the path again.
    std::ofstream(path, std::ios::binary) << "not a wav file";
    EXPECT_FALSE(clips.loadWav(path, "broken"));
    EXPECT_TRUE(world.log().contains("cannot read " + path));
    std::filesystem::remove(path);
}

TEST(AudioDevice, OpensADeviceOrFallsBackToTheDummyDriver) {
    World world;
    auto& device = world.addService<AudioDevice>(world, AudioOutput::Device);
    if (!device.hasDevice()) GTEST_SKIP() << "SDL opens no audio device here, not even the dummy driver";
    world.addService<AudioClips>(world.log());
    GameObject& object = world.createObject("Speaker");
    auto& s = object.addComponent<AudioSource>();
    s.clip = "click";
    s.play();
    EXPECT_TRUE(s.isPlaying());
}

}  // namespace
}  // namespace quarn
