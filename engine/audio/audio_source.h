#pragma once
// Plays clips (by name, from the AudioClips library) from its object: one main clip with play, stop
// and loop, plus any number of one-shots. Volume and pitch changes reach its voices every frame;
// with a spatial blend above 0 it fades with distance from the audio listener.
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/roster.h"

#include <string>

namespace quarn {

class AudioListener;

class AudioSource : public Component {
public:
    std::string clip;          // the main clip's name
    float volume = 1;          // 0..1
    float pitch = 1;           // playback speed; 2 plays an octave up in half the time
    bool loop = false;
    bool playOnAwake = true;   // plays the main clip each time the source is enabled
    bool mute = false;
    float spatialBlend = 0;    // 0: heard the same everywhere; 1: fades fully with distance
    float minDistance = 1;     // full volume within this distance of the listener
    float maxDistance = 500;   // silent beyond

    // Starts the main clip from its beginning (stopping it first if it plays).
    void play();
    void stop();
    // Whether the main clip plays; one-shots do not count.
    bool isPlaying() const;
    // Plays a clip once over whatever plays, at volume times volumeScale; stop() leaves it playing.
    void playOneShot(const std::string& clipName, float volumeScale = 1);

    void onEnable() override;
    void onDisable() override;

    // Called by the audio device each frame.
    void updateVoices(AudioMixer& mixer, const AudioListener* listener);

    RosterSlot rosterSlot;  // kept by the audio device

private:
    // A copied source starts silent: the voice belongs to the original.
    struct MainVoice {
        MainVoice() = default;
        MainVoice(const MainVoice&) {}
        MainVoice& operator=(const MainVoice&) { return *this; }
        VoiceId id = 0;
    };
    std::uint64_t voiceOwner() const;
    float gainFor(const AudioListener* listener) const;
    MainVoice main_;
};

}  // namespace quarn
