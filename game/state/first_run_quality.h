#pragma once
// The graphics quality a device can hold, chosen on its first run (the browser build installs this):
// frames are timed once each scene has settled, and while their median is too slow the stored quality
// steps down, one level a sample, to the lowest if need be. Then a key records that the choice is
// made, and from then on only the player's own settings change the quality.
#include "engine/core/world.h"

#include <string_view>
#include <vector>

namespace quarn::game {

class FirstRunQuality : public FrameStage {
public:
    static constexpr std::string_view kChosenKey = "qualityChosenForDevice";
    static constexpr int kSettleFrames = 60;         // a new scene's first frames load and warm up
    static constexpr std::size_t kSampleFrames = 90;
    static constexpr double kSlowFrame = 1.0 / 40;   // a median above this is too slow to play

    explicit FirstRunQuality(World& world) : world_(world) {}
    void beginFrame() override;

private:
    bool settled();
    void judgeSample();
    void finish();

    World& world_;
    int scene_ = -1;
    int settle_ = kSettleFrames;
    std::vector<double> sample_;
    bool done_ = false;
};

}  // namespace quarn::game
