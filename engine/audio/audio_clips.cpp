/*
 * Keeps clips by name and fills the library from generated sounds and WAV files. A lookup tries
 * the finished clips, then the worker's futures, and only then makes a listed clip on the spot.
 * The maps have no lock, so one thread must make all the calls; the worker touches only its own
 * jobs and stopping_.
 */
#include "engine/audio/audio_clips.h"

#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace quarn {

namespace {

// SDL converts any WAV it reads to mono 32-bit floats at the file's own rate.
bool decodeWav(const std::string& path, AudioClip& clip, std::string& error) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &bytes)) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    // The target rate equals the file's own rate, so only sample format and channel count change
    // and nothing is resampled.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1, wavFormat.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest stage: 1000 bytes of 16-bit mono
    // end as 2000 bytes of float.
    std::vector<Uint8> buffer(std::size_t(bytes) * std::max(cvt.len_mult, 1));
    std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    const std::size_t converted = std::size_t(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float);
    clip.sampleRate = wavFormat.freq;
    clip.samples.resize(converted);
    std::memcpy(clip.samples.data(), buffer.data(), converted * sizeof(float));
    return true;
}

}  // namespace

AudioClips::~AudioClips() {
    stopping_ = true;
    // The worker reads stopping_ through this, and destroying a joinable std::thread ends the
    // program, so the join must come first. It waits at most for the clip in hand.
    if (worker_.joinable()) worker_.join();
}

void AudioClips::synthesiseInBackground() {
#ifdef __EMSCRIPTEN__
    return;  // the browser build has no threads: each clip is made when it is first asked for
#endif
    // The thread stays joinable after its last job, so a second call does nothing.
    if (worker_.joinable()) return;
    std::vector<std::packaged_task<AudioClip()>> jobs;
    for (std::string_view name : synthesisedClipNames()) {
        if (clips_.count(std::string(name))) continue;
        jobs.emplace_back([name] { return synthesiseClip(name); });
        pending_.emplace(std::string(name), jobs.back().get_future());
    }
    worker_ = std::thread([this, jobs = std::move(jobs)]() mutable {
        for (auto& job : jobs) {
            if (stopping_) return;  // the futures left are never waited for: the library is going
            job();
        }
    });
}

std::shared_ptr<const AudioClip> AudioClips::find(std::string_view name) {
    if (auto it = clips_.find(std::string(name)); it != clips_.end()) return it->second;
    if (auto it = pending_.find(std::string(name)); it != pending_.end()) {
        // get() blocks until the worker has made this clip and those queued before it. It works
        // only once, so the result moves to clips_ and the future goes.
        auto clip = std::make_shared<const AudioClip>(it->second.get());
        pending_.erase(it);
        clips_.emplace(std::string(name), clip);
        return clip;
    }
    const auto& synthesised = synthesisedClipNames();
    if (std::find(synthesised.begin(), synthesised.end(), name) != synthesised.end()) {
        auto clip = std::make_shared<const AudioClip>(synthesiseClip(name));
        clips_.emplace(std::string(name), clip);
        return clip;
    }
    if (reported_.insert(std::string(name)).second) log_.warning("audio: no clip named \"{}\"", name);
    return nullptr;
}

void AudioClips::add(AudioClip clip) {
    std::string name = clip.name;
    // Dropping this future does not wait for its job; the added clip wins over the generated one.
    pending_.erase(name);
    clips_[name] = std::make_shared<const AudioClip>(std::move(clip));
}

bool AudioClips::loadWav(const std::string& path, const std::string& name) {
    AudioClip clip;
    clip.name = name;
    std::string error;
    if (!decodeWav(path, clip, error)) {
        log_.error("audio: cannot read {}: {}", path, error);
        return false;
    }
    add(std::move(clip));
    return true;
}

}  // namespace quarn
