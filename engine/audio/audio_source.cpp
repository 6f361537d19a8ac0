/*
 * Turns a source's fields into mixer voices. Both the main clip and the one-shots start under one
 * owner key, so a single call can retune or stop them together, while main_ remembers the main
 * clip's id alone. onEnable enters the source in the device's list, updateVoices then carries
 * gain, pitch and loop to the mixer, and onDisable silences the voices and leaves the list.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"

#include <algorithm>

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
    return true;
}();

float clampedVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

std::uint64_t AudioSource::voiceOwner() const {
    // Index 3 with generation 2 gives 0x300000002, so an object that reuses the index under a new
    // generation does not share the old one's voices.
    return (std::uint64_t(handle().index) << 32) | handle().generation;
}

float AudioSource::gainFor(const AudioListener* listener) const {
    if (mute) return 0;
    float gain = clampedVolume(volume);
    if (listener && spatialBlend > 0) {
        const float distance = glm::distance(transform().position(), listener->transform().position());
        // Falls with inverse distance: minDistance 2 and distance 8 give 0.25, and nearer than 2
        // is held at 1. The 1e-3 floors avoid dividing by zero. With spatialBlend 0.5 the gain is
        // then multiplied by 1 - 0.75 * 0.5 = 0.625.
        const float fade = distance > maxDistance ? 0.0f : std::min(1.0f, std::max(minDistance, 1e-3f) / std::max(distance, 1e-3f));
        gain *= 1 + (fade - 1) * std::clamp(spatialBlend, 0.0f, 1.0f);
    }
    return gain;
}

void AudioSource::play() {
    auto* device = world().service<AudioDevice>();
    auto* clips = world().service<AudioClips>();
    if (!device || !clips || clip.empty()) return;
    device->mixer().stop(main_.id);
    main_.id = device->mixer().play(clips->find(clip), voiceOwner(), gainFor(device->listener()), 1, pitch, loop);
}

void AudioSource::stop() {
    if (auto* device = world().service<AudioDevice>()) device->mixer().stop(main_.id);
    main_.id = 0;
}

bool AudioSource::isPlaying() const {
    auto* device = world().service<AudioDevice>();
    return device && device->mixer().isPlaying(main_.id);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    auto* device = world().service<AudioDevice>();
    auto* clips = world().service<AudioClips>();
    if (!device || !clips || clipName.empty()) return;
    // The returned id is dropped, so one-shots are reached through the owner key alone: stop()
    // misses them and onDisable ends them.
    device->mixer().play(clips->find(clipName), voiceOwner(), gainFor(device->listener()), std::max(0.0f, volumeScale), pitch, false);
}

void AudioSource::onEnable() {
    if (auto* device = world().service<AudioDevice>()) device->sources().add(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    auto* device = world().service<AudioDevice>();
    if (!device) return;
    device->mixer().stopOwner(voiceOwner());
    device->sources().remove(*this);
    main_.id = 0;
}

void AudioSource::updateVoices(AudioMixer& mixer, const AudioListener* listener) {
    mixer.setOwnerGain(voiceOwner(), gainFor(listener), pitch);
    mixer.setLoop(main_.id, loop);
}

}  // namespace quarn
