/*
 * Each frame ends at once, counts down the settling period or adds one unscaled frame time to the
 * sample; a full sample is judged by its median. A slow median lowers the stored and the live
 * quality by one, and sampling starts over. A fast one, or quality 0, leads to finish().
 */
#include "game/state/first_run_quality.h"

#include "engine/core/log.h"
#include "game/state/game_configuration.h"
#include "game/state/game_keys.h"
#include "game/state/game_settings.h"

#include <algorithm>

namespace quarn::game {

void FirstRunQuality::beginFrame() {
    if (done_) return;
    if (GameConfiguration::GetIntegerGameKeyValue(kChosenKey) != 0) {
        done_ = true;
        return;
    }
    if (!settled()) return;
    sample_.push_back(world_.time().unscaledDeltaTime);
    if (sample_.size() == kSampleFrames) judgeSample();
}

// False while a scene is new or time stands still (a dialog over the fight, a load).
bool FirstRunQuality::settled() {
    if (world_.activeScene() != scene_ || world_.time().timeScale == 0) {
        scene_ = world_.activeScene();
        settle_ = kSettleFrames;
        sample_.clear();
        return false;
    }
    // From 60, the next 60 calls return false; the 61st reaches -1 and admits the first frame.
    return --settle_ < 0;
}

void FirstRunQuality::judgeSample() {
    std::nth_element(sample_.begin(), sample_.begin() + sample_.size() / 2, sample_.end());
    const double median = sample_[sample_.size() / 2];
    sample_.clear();
    const int quality = storedQuality();
    if (median <= kSlowFrame || quality <= 0) return finish();
    world_.log().info("graphics quality {} for this device: its frames took {:.1f} ms", quality - 1, median * 1000);
    storeQuality(quality - 1);
    applyQuality(world_, quality - 1);
    settle_ = kSettleFrames;
}

void FirstRunQuality::finish() {
    GameConfiguration::SetIntegerGameKeyValue(kChosenKey, 1);  // each write is committed at once
    done_ = true;
}

}  // namespace quarn::game
