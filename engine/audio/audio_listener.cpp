/*
 * Keeps the listener on the audio device's roster while it is enabled; without that service both
 * calls do nothing, and the device's constructor gathers listeners already in the world.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_device.h"
#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<AudioListener>("AudioListener");
    return true;
}();
}  // namespace

void AudioListener::onEnable() {
    if (auto* device = world().service<AudioDevice>()) device->listeners().add(*this);
}

void AudioListener::onDisable() {
    if (auto* device = world().service<AudioDevice>()) device->listeners().remove(*this);
}

}  // namespace quarn
