#pragma once
// The clip library: clips by name. The synthesised set ("click", "shot_rifle", "music_menu", ... see
// clip_synth.h) is made on first request and kept; WAV files join under a name of the caller's choice.
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quarn {

class Log;

class AudioClips {
public:
    explicit AudioClips(Log& log) : log_(log) {}
    AudioClips(const AudioClips&) = delete;
    AudioClips& operator=(const AudioClips&) = delete;
    ~AudioClips();

    // Starts making every synthesised clip on a worker thread, so that the frame which first asks
    // for one (the menu's music) does not wait for it; a clip asked for early waits for its turn.
    void synthesiseInBackground();

    // The clip, or null with one warning per unknown name.
    std::shared_ptr<const AudioClip> find(std::string_view name);
    void add(AudioClip clip);
    // Reads a WAV file (any format SDL reads) as a mono clip; false with one error line on failure.
    bool loadWav(const std::string& path, const std::string& name);

private:
    Log& log_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::unordered_set<std::string> reported_;
    std::unordered_map<std::string, std::future<AudioClip>> pending_;  // made by the worker
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace quarn
