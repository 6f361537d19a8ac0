/*
 * Holds the playing voices and adds them into a stereo buffer when mix is called. That call may
 * come from SDL's audio thread while the game changes voices, so the methods that touch voices_ or
 * master_ lock mutex_, and mixVoice relies on the lock mix holds. A voice that mixVoice reports as
 * finished is erased, after which its id matches nothing.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace quarn {

// At least 1, because mixVoice divides by it.
AudioMixer::AudioMixer(int outputRate) : outputRate_(std::max(outputRate, 1)) {}

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, std::uint64_t owner, float gain, float scale,
                         float pitch, bool loop) {
    // 0 is never a voice's id, as isPlaying expects. Refusing empty clips also keeps the wrap by
    // length and the read of the first sample in mixVoice valid.
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(mutex_);
    const VoiceId id = nextId_++;
    voices_.push_back({id, owner, std::move(clip), gain, scale, pitch, loop, 0.0});
    return id;
}

void AudioMixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::stopOwner(std::uint64_t owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::setOwnerGain(std::uint64_t owner, float gain, float pitch) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.owner == owner) v.gain = gain, v.pitch = pitch;
}

void AudioMixer::setLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.loop = loop;
}

bool AudioMixer::isPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voice != 0 && std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

std::vector<VoiceState> AudioMixer::voices() const {
    std::lock_guard lock(mutex_);
    std::vector<VoiceState> out;
    for (const Voice& v : voices_)
        out.push_back({v.id, v.owner, v.clip->name, v.gain * v.scale, v.pitch, v.loop, v.position / v.clip->sampleRate});
    return out;
}

void AudioMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    // clamp would let a NaN through, so a value that is not finite becomes 0 first.
    master_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& v) { return !mixVoice(v, out, frames, master_); });
    // Clamped after the voices are summed: 0.8 and 0.7 together give 1.5, which is cut to 1.
    if (out)
        for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::mixVoice(Voice& voice, float* out, int frames, float master) const {
    const std::vector<float>& samples = voice.clip->samples;
    const double length = double(samples.size());
    // Clip samples per output frame: a 22050 Hz clip at pitch 1 moves 0.5 a frame at 44100. A
    // negative pitch counts as 0 and holds the position.
    const double step = std::max(0.0f, voice.pitch) * double(voice.clip->sampleRate) / double(outputRate_);
    if (!out) {
        // Without a buffer the position jumps by the whole block at once, with the same step as
        // audible playback.
        voice.position += step * frames;
        if (voice.loop) voice.position = std::fmod(voice.position, length);
        return voice.position < length;
    }
    const float gain = voice.gain * voice.scale * master;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!voice.loop) return false;
            // The remainder keeps the overshoot, so a loop of 100 samples goes on from 100.5 to
            // 0.5 without drifting.
            voice.position = std::fmod(voice.position, length);
        }
        // Linear interpolation between neighbours; a looping clip's last sample leads to its first.
        const std::size_t at = std::size_t(voice.position);
        // A one-shot's last sample leads to silence. Between samples of 0.4 and 0.8, a fraction of
        // 0.25 gives 0.5.
        const double next = at + 1 < samples.size() ? samples[at + 1] : (voice.loop ? samples[0] : 0.0f);
        const double fraction = voice.position - double(at);
        const float value = float(samples[at] + (next - samples[at]) * fraction) * gain;
        out[2 * i] += value;
        out[2 * i + 1] += value;
        voice.position += step;
    }
    // A looping voice may stop here past its end; the next call wraps the position before reading.
    return voice.loop || voice.position < length;
}

}  // namespace quarn
