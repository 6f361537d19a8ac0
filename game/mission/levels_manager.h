#pragma once
// The campaign side of the gameplay scene: switches on the level whose number is current, starts the
// fight, puts the player at the level's start, fills the top bar and shows the briefing, whose closing
// brings the level's objects to life.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/mission/fight_roles.h"
#include "game/mission/level_controller.h"

#include <string>
#include <vector>

namespace quarn::game {

class LevelsManager : public Component, public CampaignLevels {
public:
    Ref<LevelController> level;           // the current level's controller
    std::vector<Ref<GameObject>> levels;  // one root per campaign level, in level order
    Ref<Transform> fpsPlayerTransform;    // taken from the mission controller at start
    bool SetCustomLevel = false;          // play levelNumber whatever the menu chose (testing)
    int levelNumber = 1;

    void awake() override;
    void start() override;
    // The briefing's close action: the level's objects come to life.
    void ActiveLevel();

    CampaignLevel* currentLevel() override { return level.get(); }
    int levelCount() const override { return static_cast<int>(levels.size()); }

private:
    GameObject* levelRoot() const;
    void placePlayer();
    void holdPlayer(bool held);
    void showBriefing(LevelController& current);
    void goHome(int current);
    void refuseLevel(int current, const std::string& why);
    std::string playableLevels() const;
};

}  // namespace quarn::game
