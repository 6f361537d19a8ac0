/*
 * Each frame derives the engine's pitch and loudness and the tyres' squeal from the state of the
 * Car on the same object, and a hard enough collision plays a crash. The car is only read, never
 * changed. The crash goes through the engine's source as a one-shot, so without that source it is
 * silent.
 */
#include "kits/vehicle/car_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/scene/reflection.h"
#include "kits/vehicle/car.h"

#include <algorithm>
#include <cmath>

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<CarSounds>("CarSounds")
        .field("engine", &CarSounds::engine)
        .field("tyres", &CarSounds::tyres)
        .field("crashSound", &CarSounds::crashSound)
        .field("idlePitch", &CarSounds::idlePitch)
        .field("redlinePitch", &CarSounds::redlinePitch)
        .field("idleVolume", &CarSounds::idleVolume)
        .field("fullVolume", &CarSounds::fullVolume)
        .field("skidVolume", &CarSounds::skidVolume)
        .field("skidKmh", &CarSounds::skidKmh)
        .field("crashKmh", &CarSounds::crashKmh);
    return true;
}();

// How fast the tyres' loudness follows a slide starting or ending, per second.
constexpr float kSkidFade = 4;

}  // namespace

void CarSounds::update() {
    const Car* car = gameObject().getComponent<Car>();
    if (!car) return;
    if (AudioSource* hum = engine.get()) {
        const EngineSettings& settings = car->drivetrain().engine();
        // Revs halfway between idle and redline give 0.5, and so a pitch midway between the two
        // set.
        const float revs = math::inverseLerp(settings.idleRpm, settings.redlineRpm, car->rpm());
        hum->pitch = math::lerp(idlePitch, redlinePitch, revs);
        // Loudness follows the pedal, not the revs; the absolute value makes reverse throttle as
        // loud as forward.
        hum->volume = math::lerp(idleVolume, fullVolume, std::abs(car->throttle()));
    }
    if (AudioSource* squeal = tyres.get()) {
        const bool sliding = car->skidding() && car->speed() > skidKmh;
        // At 4 per second, a fade from 1 to silence takes a quarter of a second.
        squeal->volume = math::moveTowards(squeal->volume, sliding ? skidVolume : 0.0f, kSkidFade * time().deltaTime);
        if (squeal->volume > 0 && !squeal->isPlaying()) squeal->play();
        // The exact comparison works because the fade lands on its target instead of stepping past
        // it.
        if (squeal->volume == 0 && squeal->isPlaying()) squeal->stop();
    }
}

void CarSounds::onCollisionEnter(const Collision& collision) {
    const float kmh = glm::length(collision.relativeVelocity) * 3.6f;
    if (kmh < crashKmh || crashSound.empty()) return;
    // A 30 km/h hit plays at half volume; from 60 km/h up it is full.
    if (AudioSource* source = engine.get()) source->playOneShot(crashSound, std::min(1.0f, kmh / 60.0f));
}

}  // namespace quarn::vehicle
