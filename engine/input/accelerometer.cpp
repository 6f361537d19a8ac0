/*
 * Keeps the latest gravity reading, refreshed each frame from an SDL sensor or, in the browser,
 * from the page. The constructor picks the source once, and a poll that yields nothing leaves the
 * earlier reading standing.
 */
#include "engine/input/accelerometer.h"

#include "engine/input/browser_motion.h"

#include <SDL.h>

namespace quarn {

struct Accelerometer::Device {
    SDL_Sensor* sensor = nullptr;
    // A Device is made only once the sensor subsystem has started, so the quit balances that
    // start; the sensor closes first.
    ~Device() {
        if (sensor) SDL_SensorClose(sensor);
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
};

Accelerometer& Accelerometer::of(World& world) {
    if (auto* existing = world.service<Accelerometer>()) return *existing;
    return world.addService<Accelerometer>(SDL_WasInit(SDL_INIT_VIDEO) != 0);
}

Accelerometer::Accelerometer(bool openDevice) {
#ifdef __EMSCRIPTEN__
    readsPage_ = openDevice;  // the page's motion events stand in for a sensor
    return;
#endif
    if (!openDevice || SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    device_ = std::make_unique<Device>();
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            device_->sensor = SDL_SensorOpen(i);
            break;
        }
    // Past this point a device_ implies an open sensor, which beginFrame relies on.
    if (!device_->sensor) device_.reset();
}

Accelerometer::~Accelerometer() = default;

void Accelerometer::beginFrame() {
    if (readsPage_) {
        if (const auto pull = browserGravity()) reading_ = *pull;
        return;
    }
    if (!device_) return;
    SDL_SensorUpdate();
    float values[3] = {0, 0, 0};
    if (SDL_SensorGetData(device_->sensor, values, 3) == 0) reading_ = glm::vec3(values[0], values[1], values[2]);
}

}  // namespace quarn
