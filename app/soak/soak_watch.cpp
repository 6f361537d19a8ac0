#include "app/soak/soak_watch.h"

#include "app/soak/resident_memory.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/loading_screen.h"
#include "game/mission/fight_end.h"
#include "game/mission/level_controller.h"
#include "game/state/game_configuration.h"

#include <fmt/format.h>

#include <algorithm>

namespace quarn::app {

namespace {

constexpr const char* kPauseButton = "InGameUi/TopBar/PauseFrame/PauseButton";
constexpr double kCountAfter = 0.4;       // seconds a briefing shows before it is counted (the bot reads longer)
constexpr double kLongestFight = 1200;    // seconds a fight may take before the soak fails
constexpr double kQuitAfter = 20;         // game seconds into a fight left part-way
// Seconds on the menu before the next fight is chosen: the level list highlights (and stores) the
// first level not yet cleared as it comes up, which would overwrite a choice made sooner.
constexpr double kMenuDwell = 1.0;
constexpr double kAllowedGrowth = 1.05;   // resident memory after the warm-up may grow this much
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr int kWarmUpFights = 20;        // at most; a short soak warms up over its first half

std::string describe(const PlayRequest& play) {
    return play.mode == game::GameMode::BattleRoyale ? "royale" : fmt::format("level {}", play.level);
}

// The rotation's first entry that plays `first`, so that the run goes on from there.
int entryOf(const SoakRotation& rotation, const PlayRequest& first, int levels) {
    for (int n = 0; n < levels * 2; ++n)
        if (rotation.at(n).play.mode == first.mode && rotation.at(n).play.level == first.level) return n;
    return 0;
}

}  // namespace

SoakWatch::SoakWatch(World& world, int fights, const PlayRequest& first, int levels)
    : world_(world),
      rotation_(levels),
      wishes_(world.addService<autoplay::ButtonWishes>()),
      hands_(world),
      fights_(fights),
      first_(entryOf(rotation_, first, levels)),
      warmUpFights_(std::clamp(fights / 2, 1, kWarmUpFights)) {
    auto& reports = world.service<game::FightEndReports>() ? *world.service<game::FightEndReports>()
                                                           : world.addService<game::FightEndReports>();
    reports.ended.subscribe([this](const game::FightEnd& end) {
        fightEnded(game::fightResultName(end.result), end.result == game::FightResult::won);
    });
}

void SoakWatch::beginFrame() {
    hands_.endFrame();
    const double now = world_.time().unscaledTime;
    if (censusDue_) checkBriefing(now);
    if (current().quitPartWay) quitPartWay();
    playFromMenu();
    if (now - fightStartedAt_ > kLongestFight) {
        world_.log().error("soak: fight {} has not ended after {:.0f} s", ended_ + 1, kLongestFight);
        failed_ = true;
        finish();
    }
}

// `how`: the fight's result, or "quit"; the end screen's button to the next fight is wished for.
void SoakWatch::fightEnded(const std::string& how, bool won) {
    const SoakFight fight = current();
    if (how != "quit") wishes_.labels = {rotation_.buttonAfter(first_ + ended_, won)};
    ++ended_;
    fightStartedAt_ = world_.time().unscaledTime;
    underWaySince_ = -1;
    const std::size_t resident = residentBytes();
    peakResident_ = std::max(peakResident_, resident);
    if (ended_ == warmUpFights_) warmResident_ = resident;
    world_.log().info("soak: fight {} of {} ({}, {}) ended, resident {:.1f} MB", ended_, fights_, describe(fight.play),
                      how, resident / kMegabyte);
    if (ended_ >= fights_) return finish();
    censusDue_ = true;
    briefingSeenAt_ = -1;
}

// A campaign fight's briefing: its scene is loaded, no level has started yet and the game's time stands.
bool SoakWatch::briefingShows() const {
    const GameObject* button = world_.find(autoplay::kFirstDialogButton);
    const auto* level = game::LevelController::instance.get();
    return game::GameConfiguration::gameMode == game::GameMode::Campaign && button && button->activeInHierarchy() &&
           (!level || !level->gameObject().activeInHierarchy());
}

// A campaign level runs and no dialog is over it.
bool SoakWatch::fightUnderWay() const {
    const GameObject* dialog = world_.find(autoplay::kFirstDialogButton);
    const auto* level = game::LevelController::instance.get();
    return level && level->gameObject().activeInHierarchy() && !(dialog && dialog->activeInHierarchy()) &&
           world_.time().timeScale > 0;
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

// Some way into the fight the pause button is tapped; the bot then answers Quit, and Yes to the question.
void SoakWatch::quitPartWay() {
    if (quitting_ || !fightUnderWay()) return;
    const double now = world_.time().time;
    if (underWaySince_ < 0) underWaySince_ = now;
    if (now - underWaySince_ < kQuitAfter || !hands_.tapButton(kPauseButton)) return;
    wishes_.labels = {"Quit", "Yes"};
    quitting_ = true;
}

// After Home (or a quit) the menu shows: the rotation's next fight is chosen as the menu would and started.
void SoakWatch::playFromMenu() {
    SceneManager* scenes = world_.service<SceneManager>();
    if (!scenes) return;
    const bool home = scenes->activeSceneIndex() == game::kMenuScene;
    const double now = world_.time().unscaledTime;
    if (!home) menuSince_ = -1;
    else if (menuSince_ < 0) menuSince_ = now;
    if (home && now - menuSince_ < kMenuDwell) return;
    if (home && !leavingMenu_) {
        if (quitting_) {
            quitting_ = false;
            fightEnded("quit", false);
            if (ended_ >= fights_) return;
        }
        storeFightChoice(current().play);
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

void addSoakWatch(World& world, int fights, const PlayRequest& first, int levels) {
    world.addService<SoakWatch>(world, fights, first, levels);
}

}  // namespace quarn::app
