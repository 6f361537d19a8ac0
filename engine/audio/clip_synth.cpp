/*
 * Computes the sound effects and music sample by sample. synthesiseClip picks a generator by name:
 * the effects hand render a function of time built from sines and noise, while music adds notes
 * into one buffer. Noise and filter state live inside each call, so the same name gives the same
 * samples again, and two threads can generate at once.
 */
#include "engine/audio/clip_synth.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace quarn {

namespace {

// The noise filters below move a fixed fraction per sample, so another rate would change their
// tone as well as the clip sizes.
constexpr int kRate = 44100;
constexpr float kTau = glm::two_pi<float>();

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    // Steps a 32-bit generator that wraps on overflow, then scales its top 24 bits: 0 gives -1 and
    // the largest value falls just short of 1.
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1 << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

AudioClip clipOf(std::string_view name, std::vector<float> samples) {
    return {std::string(name), kRate, std::move(samples)};
}

// Each sample from a function of time in seconds.
std::vector<float> render(double seconds, const std::function<float(float)>& at) {
    std::vector<float> out(std::size_t(seconds * kRate));
    // Calls run once per sample in time order; the generators rely on this to carry filter and
    // noise state from one call to the next.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = at(float(i) / kRate);
    return out;
}

// Blends the last `fade` samples into the first ones, so the clip loops without a seam.
std::vector<float> loopable(std::vector<float> samples, std::size_t fade) {
    // The clip must hold at least `fade` samples, or this unsigned subtraction wraps.
    const std::size_t length = samples.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = float(i) / float(fade);
        // At i = 0 the weight is 0, so the first sample becomes samples[length], the very one that
        // followed the last sample kept. The loop point therefore joins two neighbours.
        samples[i] = samples[i] * w + samples[length + i] * (1 - w);
    }
    samples.resize(length);
    return samples;
}

AudioClip click() {
    Noise noise(7);
    return clipOf("click", render(0.03, [&](float t) {
        return (0.6f * std::sin(kTau * 1800 * t) + 0.3f * noise.next()) * std::exp(-t * 180);
    }));
}

// The recipe for one gunshot: filtered noise for the blast over a falling sine for the thump,
// which takes 1.5 times as long to fade.
struct ShotSound {
    double length;        // seconds
    float decay;          // seconds for the blast to fall by e
    float brightness;     // 0 dull .. 1 sharp (low-pass of the noise)
    float thumpHz;        // body of the report
    float thumpLevel;
};

AudioClip shot(std::string_view name, ShotSound s, std::uint32_t seed) {
    Noise noise(seed);
    float filtered = 0;
    return clipOf(name, render(s.length, [&](float t) {
        // A one-pole low-pass: each sample closes `brightness` of the gap to the noise, so 1 would
        // pass it unchanged and 0.15 leaves a dull roar.
        filtered += (noise.next() - filtered) * s.brightness;
        // Rises from 0 to 1 in half a millisecond, about 22 samples, so the shot starts without a
        // jump.
        const float attack = std::min(1.0f, t * 2000);
        const float blast = filtered * std::exp(-t / s.decay);
        // The factor drops from 3 towards 1: with thumpHz 110 it starts at 330 and settles near
        // 110.
        const float pitch = s.thumpHz * (1 + 2 * std::exp(-t * 40));
        const float thump = std::sin(kTau * pitch * t) * std::exp(-t / (s.decay * 1.5f)) * s.thumpLevel;
        return std::clamp(attack * (blast + thump) * 0.9f, -1.0f, 1.0f);
    }));
}

AudioClip explosion() {
    Noise noise(99);
    float brown = 0;
    return clipOf("explosion", render(2.2, [&](float t) {
        // Adding up noise favours low frequencies. The 0.995 leak pulls the sum back towards zero,
        // so it does not stay at a limit.
        brown = std::clamp(brown + noise.next() * 0.08f, -1.0f, 1.0f) * 0.995f;
        const float body = brown * 2.5f * std::exp(-t / 0.55f);
        const float rumble = std::sin(kTau * (40 + 60 * std::exp(-t * 6)) * t) * std::exp(-t / 0.4f);
        return std::clamp((body + rumble) * std::min(1.0f, t * 400) * 0.8f, -1.0f, 1.0f);
    }));
}

// Whole cycles of every partial and of the wobble fit in the clip, so it loops exactly.
AudioClip engineHum() {
    return clipOf("engine_hum", render(2.0, [](float t) {
        // In 2 seconds the wobble makes 10 cycles and the 55 Hz partial 110; a new frequency must
        // also be a multiple of 0.5 Hz to keep the loop exact.
        const float wobble = 0.85f + 0.15f * std::sin(kTau * 5 * t);
        const float tone = 0.5f * std::sin(kTau * 55 * t) + 0.3f * std::sin(kTau * 110 * t) +
                           0.15f * std::sin(kTau * 165 * t) + 0.08f * std::sin(kTau * 220 * t);
        return tone * wobble * 0.6f;
    }));
}

// Band-limited hiss with a squeal riding on it; loops for as long as a tyre slides.
AudioClip tyreSkid() {
    Noise noise(4242);
    float band = 0, low = 0;
    auto samples = render(1.5, [&](float t) {
        low += (noise.next() - low) * 0.35f;
        // band follows low more slowly, so low - band removes the deepest part of the hiss and
        // leaves the middle.
        band += (low - band) * 0.08f;
        const float squeal = std::sin(kTau * (620 + 25 * std::sin(kTau * 3 * t)) * t);
        return std::clamp((low - band) * 1.6f + 0.22f * squeal, -1.0f, 1.0f) * 0.5f;
    });
    // The fade uses up 0.2 of the 1.5 seconds, leaving a loop of 1.3.
    return clipOf("tyre_skid", loopable(std::move(samples), kRate / 5));
}

// A dull thump of sheet metal with a short rattle after it.
AudioClip crash() {
    Noise noise(99);
    return clipOf("crash", render(0.6, [&](float t) {
        // The phase is 90t - 40t², so the heard frequency is 90 - 80t: it slides from 90 Hz to 42
        // Hz at 0.6 seconds.
        const float thump = std::sin(kTau * (90 - 40 * t) * t) * std::exp(-t * 9);
        const float rattle = noise.next() * std::exp(-t * 14) * (0.6f + 0.4f * std::sin(kTau * 37 * t));
        return std::clamp((thump + 0.7f * rattle) * 0.8f, -1.0f, 1.0f);
    }));
}

AudioClip wind() {
    Noise noise(1234);
    float low = 0;
    auto samples = render(6.5, [&](float t) {
        const float gust = 0.55f + 0.45f * std::sin(kTau * t / 3.0f) * std::sin(kTau * t / 6.5f * 1.5f);
        // gust stays within 0.1 to 1, so the filter step runs from 0.025 to 0.07: a strong gust is
        // brighter as well as louder.
        low += (noise.next() - low) * (0.02f + 0.05f * gust);
        return low * (0.8f + 0.6f * gust);
    });
    return clipOf("wind", loopable(std::move(samples), kRate / 2));
}

// --- Music: a four-chord loop with bass, arpeggio and drums ---

struct Chord {
    int root;  // MIDI note
    bool minor;
};

// What sets one music track apart; the rhythm and note pattern in music are common to them all.
struct Tune {
    float bpm;
    std::array<Chord, 4> chords;
    float arpLevel, bassLevel, drumLevel;
    bool squareLead;
};

// Note 69 is 440 Hz and 12 notes double the frequency, so 57 gives 220 Hz.
float noteHz(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// Takes the phase in cycles, not radians, and keeps its fraction. The square wave swings only to
// 0.5, the triangle from 1 at phase 0 to -1 at half a cycle.
float tone(float phase, bool square) {
    const float p = phase - std::floor(phase);
    if (square) return p < 0.5f ? 0.5f : -0.5f;
    return 4 * std::abs(p - 0.5f) - 1;  // triangle
}

std::vector<float> music(const Tune& tune) {
    const int bars = 8;
    const float beat = 60.0f / tune.bpm;
    // Eight bars of four beats play the chords twice: at 96 bpm a beat is 0.625 seconds and the
    // track 20.
    const std::size_t length = std::size_t(bars * 4 * beat * kRate);
    std::vector<float> out(length, 0.0f);
    Noise noise(42);
    // Adds one note (or drum hit) starting at `start` seconds; every note ends before the loop does.
    const auto add = [&](float start, float duration, const std::function<float(float)>& voice) {
        const std::size_t from = std::size_t(start * kRate);
        const std::size_t to = std::min(length, from + std::size_t(duration * kRate));
        for (std::size_t i = from; i < to; ++i) out[i] += voice(float(i - from) / kRate);
    };
    for (int bar = 0; bar < bars; ++bar) {
        const Chord chord = tune.chords[bar % 4];
        // Root, third, fifth and octave; the third is 3 semitones up in a minor chord and 4 in a
        // major one. Root 57 minor gives 57, 60, 64, 69.
        const std::array<int, 4> notes = {chord.root, chord.root + (chord.minor ? 3 : 4), chord.root + 7, chord.root + 12};
        for (int step = 0; step < 16; ++step) {
            const float at = (bar * 4 + step * 0.25f) * beat;
            // In bar 0 the index runs 0, 3, 2, 1 and repeats; each later bar starts one note
            // further on. The 12 lifts it an octave above the chord.
            const float arpHz = noteHz(notes[(step * 3 + bar) % 4] + 12);
            add(at, beat * 0.24f, [&](float t) {
                return tone(arpHz * t, tune.squareLead) * std::exp(-t * 9) * tune.arpLevel;
            });
            if (step % 2 == 0) {
                // Two octaves below the root on every second step, moving up a fifth on steps 4
                // and 12.
                const float bassHz = noteHz(chord.root - 24 + (step % 8 == 4 ? 7 : 0));
                add(at, beat * 0.48f, [&](float t) { return tone(bassHz * t, false) * std::exp(-t * 3) * tune.bassLevel; });
            }
            if (step % 4 == 0) {
                add(at, 0.25f, [&](float t) {
                    return std::sin(kTau * (50 + 90 * std::exp(-t * 30)) * t) * std::exp(-t * 12) * tune.drumLevel;
                });
            }
            // A short noise tick halfway between the drum beats. All ticks draw on the one
            // generator, so the order of the add calls decides their samples.
            if (step % 4 == 2) add(at, 0.05f, [&](float t) { return noise.next() * std::exp(-t * 90) * tune.drumLevel * 0.4f; });
        }
    }
    // Overlapping notes can add up past 1; tanh bends the peaks back inside -1..1 and hardly
    // alters quiet parts.
    for (float& s : out) s = std::tanh(s);
    return out;
}

AudioClip musicTrack(std::string_view name) {
    if (name == "music_menu") return clipOf(name, music({96, {{{57, true}, {53, false}, {48, false}, {55, false}}}, 0.25f, 0.35f, 0.3f, false}));
    if (name == "music_mission") return clipOf(name, music({128, {{{50, true}, {46, false}, {48, false}, {45, true}}}, 0.2f, 0.45f, 0.55f, true}));
    return clipOf(name, music({140, {{{52, true}, {48, false}, {50, false}, {47, false}}}, 0.22f, 0.45f, 0.6f, true}));
}

}  // namespace

// Must match the branches of synthesiseClip: a listed name without a branch yields an empty clip.
// The views point at string literals, so they can be kept and passed to another thread.
const std::vector<std::string_view>& synthesisedClipNames() {
    static const std::vector<std::string_view> names = {
        "click", "shot_pistol", "shot_rifle", "shot_smg", "shot_shotgun", "shot_sniper", "shot_launcher",
        "explosion", "engine_hum", "tyre_skid", "crash", "wind", "music_menu", "music_mission", "music_royale"};
    return names;
}

// Each shot has its own seed, so two guns differ in their noise as well as in their recipe.
AudioClip synthesiseClip(std::string_view name) {
    if (name == "click") return click();
    if (name == "shot_pistol") return shot(name, {0.3, 0.05f, 0.6f, 140, 0.5f}, 1);
    if (name == "shot_rifle") return shot(name, {0.45, 0.08f, 0.5f, 110, 0.6f}, 2);
    if (name == "shot_smg") return shot(name, {0.22, 0.035f, 0.75f, 170, 0.4f}, 3);
    if (name == "shot_shotgun") return shot(name, {0.7, 0.12f, 0.3f, 80, 0.9f}, 4);
    if (name == "shot_sniper") return shot(name, {1.0, 0.18f, 0.65f, 90, 0.7f}, 5);
    if (name == "shot_launcher") return shot(name, {0.9, 0.25f, 0.15f, 60, 0.8f}, 6);
    if (name == "explosion") return explosion();
    if (name == "engine_hum") return engineHum();
    if (name == "tyre_skid") return tyreSkid();
    if (name == "crash") return crash();
    if (name == "wind") return wind();
    if (name == "music_menu" || name == "music_mission" || name == "music_royale") return musicTrack(name);
    return {std::string(name), kRate, {}};
}

}  // namespace quarn
