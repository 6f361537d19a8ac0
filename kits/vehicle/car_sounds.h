#pragma once
// What a car sounds like: the engine's hum rising in pitch with its revolutions and in loudness
// with the throttle, tyres squealing while they slide, and a bang on a hard knock.
#include "engine/core/game_object.h"

#include <string>

namespace quarn {
class AudioSource;
}

namespace quarn::vehicle {

class Car;

class CarSounds : public Component {
public:
    Ref<AudioSource> engine;  // looping the engine's hum
    Ref<AudioSource> tyres;   // looping the skid
    std::string crashSound = "crash";
    float idlePitch = 0.55f;
    float redlinePitch = 1.9f;
    float idleVolume = 0.3f;
    float fullVolume = 0.75f;
    float skidVolume = 0.5f;
    float skidKmh = 12;   // slower slides are not heard
    float crashKmh = 12;  // softer knocks are not heard

    void update() override;
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace quarn::vehicle
