#pragma once
// The audio service: the mixer, fed to the sound card from SDL's audio thread. Without an output
// (headless runs) no device opens; voices then move on with each frame's real time, so what plays
// and when it ends reads the same. Each frame it passes the sources' volume and pitch to their voices.
#include "engine/audio/audio_mixer.h"
#include "engine/core/roster.h"
#include "engine/core/world.h"

namespace quarn {

class AudioSource;
class AudioListener;

enum class AudioOutput { None, Device };

class AudioDevice : public FrameStage {
public:
    // With AudioOutput::Device, falls back to SDL's dummy driver when no sound card opens.
    AudioDevice(World& world, AudioOutput output);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() override;

    bool hasDevice() const { return device_ != 0; }
    AudioMixer& mixer() { return mixer_; }
    void setMasterVolume(float volume) { mixer_.setMasterVolume(volume); }
    float masterVolume() const { return mixer_.masterVolume(); }
    // Every voice now playing, one-shots included.
    std::vector<VoiceState> playing() const { return mixer_.voices(); }

    // The listener spatial sources are heard from: the last one enabled, or none.
    const AudioListener* listener() const;
    Roster<AudioSource>& sources() { return sources_; }
    Roster<AudioListener>& listeners() { return listeners_; }

    Stage stage() const override { return Stage::Sound; }
    void render() override;

private:
    bool openDevice();
    World& world_;
    AudioMixer mixer_;
    Roster<AudioSource> sources_;
    Roster<AudioListener> listeners_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID
    double pendingFrames_ = 0;
};

}  // namespace quarn
