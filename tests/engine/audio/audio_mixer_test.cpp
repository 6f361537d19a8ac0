/*
 * Mixes clips of one constant value and checks the left channel, so each expected number is a
 * plain sum or product of gains. A voice starts with play(), moves on with each mix() by the frame
 * count times its pitch, and goes away when its clip ends or it is stopped.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// Clips and mixer share this rate, so at pitch 1 a frame uses up one clip sample.
constexpr int kRate = 1000;

std::shared_ptr<const AudioClip> constantClip(float value, int samples) {
    return std::make_shared<const AudioClip>(AudioClip{"constant", kRate, std::vector<float>(std::size_t(samples), value)});
}

// Mixes `frames` stereo frames and returns the left channel.
std::vector<float> mixLeft(AudioMixer& mixer, int frames) {
    std::vector<float> stereo(std::size_t(frames) * 2, 0.0f);
    mixer.mix(stereo.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(stereo[std::size_t(i) * 2]);
    return left;
}

TEST(AudioMixer, AVoicePlaysItsClipAtItsVolumeAndEndsWithIt) {
    AudioMixer mixer(kRate);
    const VoiceId voice = mixer.play(constantClip(0.5f, 100), 1, 0.5f, 1, 1, false);
    EXPECT_TRUE(mixer.isPlaying(voice));
    const auto first = mixLeft(mixer, 60);
    // Clip value 0.5 times volume 0.5.
    EXPECT_FLOAT_EQ(first[0], 0.25f);
    EXPECT_FLOAT_EQ(first[59], 0.25f);
    const auto rest = mixLeft(mixer, 60);
    // Frame 39 of this block is frame 99 overall, the last of the clip's 100 samples.
    EXPECT_FLOAT_EQ(rest[39], 0.25f);
    EXPECT_FLOAT_EQ(rest[40], 0.0f) << "silent after the last sample";
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_TRUE(mixer.voices().empty());
}

TEST(AudioMixer, LoopingVoicesWrapAndStopOnlyWhenStopped) {
    AudioMixer mixer(kRate);
    const VoiceId voice = mixer.play(constantClip(0.5f, 100), 1, 1, 1, 1, true);
    const auto out = mixLeft(mixer, 350);
    EXPECT_FLOAT_EQ(out[349], 0.5f);
    EXPECT_TRUE(mixer.isPlaying(voice));
    // 350 frames through a 100-sample loop are three full turns and 50 samples, or 0.05 s.
    EXPECT_NEAR(mixer.voices().at(0).position, 0.05, 1e-9);
    mixer.stop(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.0f);
}

TEST(AudioMixer, VoicesSumUnderTheMasterVolumeAndClip) {
    struct Case { float master; float a, b; float expected; };
    // 0.8 + 0.8 = 1.6 is cut to 1, and a master volume of 7 acts as 1, so 0.2 + 0.2 stays 0.4.
    for (const Case c : {Case{1, 0.2f, 0.3f, 0.5f}, Case{0.5f, 0.2f, 0.3f, 0.25f}, Case{0, 0.2f, 0.3f, 0},
                         Case{1, 0.8f, 0.8f, 1.0f}, Case{7, 0.2f, 0.2f, 0.4f}}) {
        AudioMixer mixer(kRate);
        mixer.setMasterVolume(c.master);
        mixer.play(constantClip(1, 10), 1, c.a, 1, 1, false);
        mixer.play(constantClip(1, 10), 2, c.b, 1, 1, false);
        EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], c.expected) << "master " << c.master;
    }
}

TEST(AudioMixer, PitchChangesSpeedAndOwnerGainSteersEveryVoiceOfTheOwner) {
    AudioMixer mixer(kRate);
    const VoiceId fast = mixer.play(constantClip(1, 100), 1, 1, 1, 2, false);
    const VoiceId shot = mixer.play(constantClip(1, 1000), 1, 1, 0.5f, 1, false);
    const VoiceId other = mixer.play(constantClip(1, 1000), 2, 0.5f, 1, 1, false);
    mixLeft(mixer, 50);
    EXPECT_FALSE(mixer.isPlaying(fast)) << "pitch 2 plays 100 samples in 50 frames";
    mixer.setOwnerGain(1, 0.4f, 1);
    // The shot keeps its own 0.5 scale under the new owner gain of 0.4, and owner 2 still adds
    // 0.5: 0.2 + 0.5 = 0.7.
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.4f * 0.5f + 0.5f);
    mixer.stopOwner(1);
    EXPECT_FALSE(mixer.isPlaying(shot));
    EXPECT_TRUE(mixer.isPlaying(other));
}

TEST(AudioMixer, WithoutAnOutputVoicesStillMoveOnAndEnd) {
    AudioMixer mixer(kRate);
    const VoiceId once = mixer.play(constantClip(1, 100), 1, 1, 1, 1, false);
    const VoiceId looped = mixer.play(constantClip(1, 100), 2, 1, 1, 1, true);
    // A null buffer takes no sound, but time moves on: 99 frames leave one sample of the clip, and
    // one more frame ends it.
    mixer.mix(nullptr, 99);
    EXPECT_TRUE(mixer.isPlaying(once));
    mixer.mix(nullptr, 1);
    EXPECT_FALSE(mixer.isPlaying(once));
    EXPECT_TRUE(mixer.isPlaying(looped));
    EXPECT_EQ(mixer.play(nullptr, 3, 1, 1, 1, false), 0u) << "no clip, no voice";
}

}  // namespace
}  // namespace quarn
