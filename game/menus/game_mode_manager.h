#pragma once
// The mode choice and the campaign level list: builds one numbered button per campaign level and
// opens the campaign, or the battle royale once five campaign levels are cleared.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace quarn::game {

class GameModeManager : public Component {
public:
    static constexpr int kLevelsToUnlockRoyale = 5;

    Ref<GameObject> levelItem;  // template carrying a LevelBtnController
    int totalLevels = 10;
    Ref<Transform> levelPanel;

    void start() override;
    // 1: campaign; anything else: battle royale, when unlocked.
    void SetMode(int i);
    // Highlights the stored current level's button (when the page shows after the current level
    // changed elsewhere, as on the story page).
    void RefreshLevels();
};

}  // namespace quarn::game
