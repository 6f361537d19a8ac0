#pragma once
// The autoplay bot: plays a fight through the player's own controls. It taps the screens' buttons
// (the briefing's Ok, the context button, a level's own buttons), walks the navigation mesh with the
// movement keys, turns the view with the mouse at a human pace, fires in bursts, reloads, changes
// weapons and hides when hurt. At a mounted launcher it leaves the aiming to its gunner, at a car's
// wheel the going to its driver. It knows only what the screen and the minimap show.
#include "app/autoplay/bot_dice.h"
#include "app/autoplay/bot_driving.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_launcher.h"
#include "app/autoplay/bot_route.h"
#include "app/autoplay/bot_royale.h"
#include "app/autoplay/bot_skill.h"
#include "app/autoplay/bot_skydive.h"
#include "app/autoplay/bot_view.h"
#include "engine/core/world.h"

#include <map>
#include <optional>
#include <utility>

namespace quarn::app::autoplay {

class AutoplayBot : public FrameStage {
public:
    AutoplayBot(World& world, std::uint64_t seed, float skill);

    Stage stage() const override { return Stage::Tools; }
    void beginFrame() override;

private:
    struct Target {
        Ref<GameObject> enemy;
        double aimFrom = 0;       // it reacts after this moment
        glm::vec3 aimOffset{0};   // where its aim strays this burst
    };
    enum class Move { Advance, Hide };

    bool answerScreens(double now);
    void fight(const OwnView& own, double now);
    void noteRounds(const OwnView& own);
    void perceive(const OwnView& own, double now);
    void addExplosives(const OwnView& own, double now);
    void aimAndFire(const OwnView& own, const Sighting& sighting, double now);
    bool turnToHurt(const OwnView& own, double now);
    void handleWeapon(const OwnView& own, bool engaged, double now);
    int slotToHold(const OwnView& own, bool engaged) const;
    void walk(const OwnView& own, double now, bool engaged);
    std::optional<glm::vec3> chooseGoal(const OwnView& own, double now);
    std::optional<glm::vec3> exploreGoal(const OwnView& own);
    std::optional<glm::vec3> coverFrom(const OwnView& own, glm::vec3 threat);
    void steerToward(const OwnView& own, glm::vec3 corner, bool faceIt, bool sprint);
    void turnToward(const OwnView& own, glm::vec3 direction, float maxDegrees);
    void stand();
    void drawAimOffset(float distance);
    const Sighting* currentSighting() const;

    World& world_;
    BotDice dice_;
    BotSkill skill_;
    BotHands hands_;
    BotView view_;
    BotRoute route_;
    BotGunner gunner_;
    BotDriver driver_;
    BotSkydive skydive_;
    BotRoyale royale_;

    std::vector<Sighting> inSight_;
    std::vector<glm::vec3> marksBefore_;
    double marksSeenAt_ = 0;
    std::optional<Target> target_;
    std::optional<glm::vec3> lastThreat_;
    double lastThreatAt_ = -1e9;
    double nextLookAt_ = 0;
    double screenSeenAt_ = -1;
    double burstEnds_ = 0, nextBurstAt_ = 0;
    double busyUntil_ = 0;       // standing still while an objective's action runs
    double hideUntil_ = 0, nextHideAllowed_ = 0;
    double lastHurtAt_ = -1e9;
    float lastHealth_ = 1;
    double nextReloadCheck_ = 0;
    double nextLootLookAt_ = 0;
    bool dry_ = false;
    int triggerFrames_ = 0;
    Move move_ = Move::Advance;
    std::map<std::pair<int, int>, int> visits_;  // explored ground, in cells
};

// Adds the bot to the world for --autoplay.
void addAutoplayBot(World& world, std::uint64_t seed, float skill);

}  // namespace quarn::app::autoplay
