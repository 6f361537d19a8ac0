#include "app/soak/soak_watch.h"

#include "app/quick_start.h"
#include "app/soak/resident_memory.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/loading_screen.h"
#include "game/mission/fight_end.h"
#include "game/mission/level_controller.h"
#include "game/state/game_configuration.h"

#include <algorithm>

namespace quarn::app {

namespace {

constexpr const char* kDialogButton = "InGameUi/Popup/Dialog/Buttons/Button1";
constexpr double kCountAfter = 0.4;       // seconds a briefing shows before it is counted (the bot reads longer)
constexpr double kLongestFight = 1200;    // seconds a fight may take before the soak fails
constexpr double kAllowedGrowth = 1.05;   // resident memory after the warm-up may grow this much
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr int kWarmUpFights = 20;        // at most; a short soak warms up over its first half

}  // namespace

SoakWatch::SoakWatch(World& world, int fights, int levels)
    : world_(world), fights_(fights), levels_(levels), warmUpFights_(std::clamp(fights / 2, 1, kWarmUpFights)) {
    auto& reports = world.service<game::FightEndReports>() ? *world.service<game::FightEndReports>()
                                                           : world.addService<game::FightEndReports>();
    reports.ended.subscribe([this](const game::FightEnd& end) { fightEnded(end.level); });
}

void SoakWatch::beginFrame() {
    const double now = world_.time().unscaledTime;
    if (censusDue_) checkBriefing(now);
    playFromMenu();
    if (now - fightStartedAt_ > kLongestFight) {
        world_.log().error("soak: fight {} has not ended after {:.0f} s", ended_ + 1, kLongestFight);
        failed_ = true;
        finish();
    }
}

void SoakWatch::fightEnded(int level) {
    ++ended_;
    nextLevel_ = level + 1;
    fightStartedAt_ = world_.time().unscaledTime;
    const std::size_t resident = residentBytes();
    peakResident_ = std::max(peakResident_, resident);
    if (ended_ == warmUpFights_) warmResident_ = resident;
    world_.log().info("soak: fight {} of {} (level {}) ended, resident {:.1f} MB", ended_, fights_, level,
                      resident / kMegabyte);
    if (ended_ >= fights_) return finish();
    censusDue_ = true;
    briefingSeenAt_ = -1;
}

// The next fight's briefing: its scene is loaded, no level has started yet and the game's time stands.
bool SoakWatch::briefingShows() const {
    const GameObject* button = world_.find(kDialogButton);
    const auto* level = game::LevelController::instance.get();
    return button && button->activeInHierarchy() && (!level || !level->gameObject().activeInHierarchy());
}

void SoakWatch::checkBriefing(double now) {
    if (!briefingShows()) {
        briefingSeenAt_ = -1;
        return;
    }
    if (briefingSeenAt_ < 0) briefingSeenAt_ = now;
    if (now - briefingSeenAt_ < kCountAfter) return;
    censusDue_ = false;
    // The first load also makes what lasts the whole run, so the briefing after the first fight is the measure.
    const Census counted = census(world_);
    if (!baseline_) {
        baseline_ = counted;
        return;
    }
    if (const std::string changes = censusChanges(*baseline_, counted); !changes.empty()) {
        world_.log().error("soak: at fight {}'s briefing the world holds {}", ended_ + 1, changes);
        failed_ = true;
    }
}

// Next after the campaign's last level leads home; the soak then plays the campaign again from level 1.
void SoakWatch::playFromMenu() {
    SceneManager* scenes = world_.service<SceneManager>();
    if (!scenes) return;
    const bool home = scenes->activeSceneIndex() == game::kMenuScene;
    if (home && !leavingMenu_) {
        storeFightChoice(PlayRequest{game::GameMode::Campaign, nextLevel_ > levels_ ? 1 : nextLevel_});
        scenes->loadSceneAsync(game::kGameplayScene);
    }
    leavingMenu_ = home;
}

void SoakWatch::finish() {
    const std::size_t last = residentBytes();
    const bool grew = warmResident_ > 0 && last > warmResident_ * kAllowedGrowth;
    if (grew)
        world_.log().error("soak: resident memory grew from {:.1f} MB after fight {} to {:.1f} MB", warmResident_ / kMegabyte,
                           warmUpFights_, last / kMegabyte);
    failed_ = failed_ || grew;
    world_.log().info("soak: {} fights, resident {:.1f} MB after fight {}, {:.1f} MB at the end, peak {:.1f} MB: {}",
                      ended_, warmResident_ / kMegabyte, warmUpFights_, last / kMegabyte, peakResident_ / kMegabyte,
                      failed_ ? "failed" : "flat");
    world_.requestQuit(failed_ ? 1 : 0);
}

void addSoakWatch(World& world, int fights, int levels) { world.addService<SoakWatch>(world, fights, levels); }

}  // namespace quarn::app
