#pragma once
// Our mixer: voices playing clips at their own volume and pitch, summed into stereo under a master
// volume. The audio thread calls mix; the game's thread starts, steers and stops voices.
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quarn {

using VoiceId = std::uint64_t;  // 0 is no voice

// A voice as the game sees it.
struct VoiceState {
    VoiceId id = 0;
    std::uint64_t owner = 0;
    std::string clip;
    float volume = 1;  // the owner's gain times the voice's own scale
    float pitch = 1;
    bool loop = false;
    double position = 0;  // seconds into the clip
};

class AudioMixer {
public:
    explicit AudioMixer(int outputRate);

    // Starts a voice; `scale` stays fixed while `setOwnerGain` changes the owner's part of its volume.
    VoiceId play(std::shared_ptr<const AudioClip> clip, std::uint64_t owner, float gain, float scale, float pitch,
                 bool loop);
    void stop(VoiceId voice);
    void stopOwner(std::uint64_t owner);
    void setOwnerGain(std::uint64_t owner, float gain, float pitch);
    void setLoop(VoiceId voice, bool loop);
    bool isPlaying(VoiceId voice) const;
    std::vector<VoiceState> voices() const;

    void setMasterVolume(float volume);  // clamped to 0..1
    float masterVolume() const;

    // Adds `frames` stereo frames of sound into out (interleaved left, right), or only moves the
    // voices on when out is null (runs without a device). Finished voices are dropped.
    void mix(float* out, int frames);
    int outputRate() const { return outputRate_; }

private:
    struct Voice {
        VoiceId id;
        std::uint64_t owner;
        std::shared_ptr<const AudioClip> clip;
        float gain, scale, pitch;
        bool loop;
        double position;  // in clip samples
    };
    // Mixes one voice; false once it has played to its end.
    bool mixVoice(Voice& voice, float* out, int frames, float master) const;

    const int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float master_ = 1;
};

}  // namespace quarn
