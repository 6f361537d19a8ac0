/*
 * Connects the mixer to SDL and to the world's frame loop. openDevice tries the default driver and
 * then the dummy one; if a device opens, SDL calls fillFromMixer, otherwise render advances the
 * voices itself. In both cases render first has the sources update their voices.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace quarn {

namespace {

constexpr int kOutputRate = 44100;

void fillFromMixer(void* mixer, Uint8* stream, int bytes) {
    // mix adds to the buffer, so it has to start as silence. A stereo float frame takes 8 bytes:
    // 8192 bytes are 1024 frames.
    std::memset(stream, 0, std::size_t(bytes));
    static_cast<AudioMixer*>(mixer)->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

// SDL's audio subsystem is reference-counted; a device holds one reference while it is open.
SDL_AudioDeviceID openWith(const char* driver, AudioMixer& mixer) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Reset straight away, so the forced driver applies to this start alone.
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = fillFromMixer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // The final 0 allows no format changes, so SDL converts for the hardware and the callback can
    // count on stereo floats at kOutputRate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

}  // namespace

AudioDevice::AudioDevice(World& world, AudioOutput output) : world_(world), mixer_(kOutputRate) {
    for (AudioSource* source : world.findObjectsOfType<AudioSource>()) sources_.add(*source);
    for (AudioListener* listener : world.findObjectsOfType<AudioListener>()) listeners_.add(*listener);
    if (output == AudioOutput::Device && !openDevice()) world_.log().warning("audio: no output device: {}", SDL_GetError());
}

bool AudioDevice::openDevice() {
    device_ = openWith(nullptr, mixer_);
    if (device_ == 0) {
        world_.log().info("audio: no sound card ({}); using the silent dummy driver", SDL_GetError());
        device_ = openWith("dummy", mixer_);
    }
    // SDL opens a device paused; this starts the callbacks.
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
    return device_ != 0;
}

AudioDevice::~AudioDevice() {
    if (device_ == 0) return;
    // Closing ends the callbacks while mixer_, which they use, still exists.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const AudioListener* AudioDevice::listener() const {
    return listeners_.members().empty() ? nullptr : listeners_.members().back();
}

void AudioDevice::render() {
    for (AudioSource* source : sources_.members()) source->updateVoices(mixer_, listener());
    if (device_ != 0) return;
    // The fraction is carried over: at 144 frames a second each is worth 306.25 samples, so three
    // frames mix 306 and the fourth 307.
    pendingFrames_ += double(world_.time().unscaledDeltaTime) * kOutputRate;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_.mix(nullptr, int(whole));
}

}  // namespace quarn
