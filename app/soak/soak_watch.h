#pragma once
// --soak N: the bot plays N fights in one process, in the order of the soak's rotation, going on
// through the end screens' buttons as a player would (Next, Replay, or Home and the menu) and leaving
// one level part-way through its pause menu. At each campaign briefing the world's counts must equal
// those at the first campaign briefing after a fight, and resident memory may grow at most 5 % from
// the end of the warm-up to the last fight. Each fight logs one line; the run ends with status 1 on
// any growth or a fight that never ends.
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/button_wishes.h"
#include "app/soak/soak_rotation.h"
#include "app/soak/world_census.h"
#include "engine/core/world.h"

#include <optional>

namespace quarn::app {

class SoakWatch : public FrameStage {
public:
    // `first`: the fight the run starts with; `levels`: how many the campaign has.
    SoakWatch(World& world, int fights, const PlayRequest& first, int levels);

    Stage stage() const override { return Stage::Tools; }
    void beginFrame() override;

private:
    void fightEnded(const std::string& how, bool won);
    bool briefingShows() const;
    bool fightUnderWay() const;
    void checkBriefing(double now);
    void quitPartWay();
    void playFromMenu();
    void finish();

    SoakFight current() const { return rotation_.at(first_ + ended_); }

    World& world_;
    SoakRotation rotation_;
    autoplay::ButtonWishes& wishes_;
    autoplay::BotHands hands_;
    int fights_;
    int first_;                    // the rotation's entry the run started at
    int warmUpFights_;
    int ended_ = 0;
    bool failed_ = false;
    bool censusDue_ = false;       // the next campaign briefing is counted
    double briefingSeenAt_ = -1;
    double fightStartedAt_ = 0;
    double underWaySince_ = -1;    // game time the current fight was first seen under way
    bool quitting_ = false;        // the pause menu's Quit and Yes are wished for
    bool leavingMenu_ = false;
    double menuSince_ = -1;        // unscaled time the menu was first seen, since the last fight
    std::optional<Census> baseline_;
    std::size_t warmResident_ = 0;
    std::size_t peakResident_ = 0;
};

// Adds the watch for --soak; it subscribes to the fights' end reports.
void addSoakWatch(World& world, int fights, const PlayRequest& first, int levels);

}  // namespace quarn::app
