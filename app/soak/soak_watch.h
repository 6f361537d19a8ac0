#pragma once
// --soak N: the bot plays N fights in one process, going on through the end screens' buttons as a
// player would (Next after a win, Replay after a loss; after the last level the campaign starts
// over). At each fight's briefing the world's counts must equal those at the briefing after the
// first fight, and resident memory may grow at most 5 % from the end of the warm-up to the last
// fight. Each fight logs one line; the run ends with status 1 on any growth or a fight that never ends.
#include "app/soak/world_census.h"
#include "engine/core/world.h"

#include <optional>

namespace quarn::app {

class SoakWatch : public FrameStage {
public:
    // `levels`: how many the campaign has.
    SoakWatch(World& world, int fights, int levels);

    Stage stage() const override { return Stage::Tools; }
    void beginFrame() override;

private:
    void fightEnded(int level);
    bool briefingShows() const;
    void checkBriefing(double now);
    void playFromMenu();
    void finish();

    World& world_;
    int fights_;
    int levels_;
    int warmUpFights_;
    int ended_ = 0;
    bool failed_ = false;
    bool censusDue_ = false;       // the next briefing is counted
    double briefingSeenAt_ = -1;
    double fightStartedAt_ = 0;
    int nextLevel_ = 1;            // played from the menu when a fight leads there
    bool leavingMenu_ = false;
    std::optional<Census> baseline_;
    std::size_t warmResident_ = 0;
    std::size_t peakResident_ = 0;
};

// Adds the watch for --soak; it subscribes to the fights' end reports.
void addSoakWatch(World& world, int fights, int levels);

}  // namespace quarn::app
