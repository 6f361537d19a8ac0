#pragma once
// The device's accelerometer, where the platform has one: the pull of gravity in the screen's frame
// (x right, y up, z out of the screen; m/s^2), read once per frame. Tests inject readings.
#include "engine/core/world.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace quarn {

class Accelerometer : public FrameStage {
public:
    // The world's accelerometer, made on first use; it opens the platform's sensor only when the
    // world runs in a window (a headless run has no device).
    static Accelerometer& of(World& world);
    explicit Accelerometer(bool openDevice);
    ~Accelerometer() override;

    // The latest reading; none on a machine without an accelerometer.
    std::optional<glm::vec3> gravity() const { return reading_; }
    // Stands in for the device from now on.
    void inject(glm::vec3 reading) { reading_ = reading; }

    Stage stage() const override { return Stage::Input; }
    void beginFrame() override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
    bool readsPage_ = false;  // in the browser: the page's motion events
    std::optional<glm::vec3> reading_;
};

}  // namespace quarn
