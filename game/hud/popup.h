#pragma once
// The in-mission dialog the HUD reuses for every message of a fight: the briefing, the pause menu, the
// exit question and the two end screens. Its banner at the top doubles as the ticker's strip.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/menus/ui_types.h"

#include <string>

namespace quarn {
class Text;
}

namespace quarn::game {

class InGameUiManager;

class Popup {
public:
    enum class popupButtons : int { OneButton = 0, TwoButton = 1, ThreeButton = 2 };

    // The reward panel's seven texts, written one to one.
    struct popupInfo {
        std::string enemiesKilled, enemiesKilledCash, headShots, headShotsCash, healthBonus, healthBonusCash,
            totalReward;
    };

    Ref<GameObject> topbarPanel;
    Ref<GameObject> mainPopup;
    // Full-screen shade under the dialog, over the fight and its controls; the banner stays above it.
    // It takes touches only behind dialogs that stop time.
    Ref<GameObject> dimPanel;
    Ref<GameObject> rewardPopup;
    Ref<GameObject> pausePopup;
    // Each carries a button and, as its first child, its label.
    Ref<GameObject> button1, button2, button3;
    Ref<Text> topbarHeader;
    Ref<Text> dialogHeader;
    Ref<Text> discription;
    Ref<Text> enemiesKilled, enemiesKilledCash;
    Ref<Text> headShots, headShotsCash;
    Ref<Text> healthBonus, healthBonusCash;
    Ref<Text> totalReward;

    // The HUD whose time, loading screen and ads calls the pause and exit buttons use.
    void attach(InGameUiManager& hud) { hud_ = &hud; }

    void ShowPopup(popupButtons buttons, const std::string& topbarHeaderText, const std::string& dialogHeaderText,
                   const std::string& discriptionText, const PopupButtons& buttonparams);
    void ShowPopup(popupButtons buttons, const std::string& topbarHeaderText, const std::string& dialogHeaderText,
                   const popupInfo& info, const PopupButtons& buttonparams);
    void ShowPopup(popupButtons buttons, const std::string& topbarHeaderText, const std::string& dialogHeaderText,
                   const PopupButtons& buttonparams);
    void setPopup(popupButtons buttons, const std::string& topbarHeaderText, const std::string& dialogHeaderText,
                  bool showDiscription, bool showRewardPanel, bool showPausePanel, const PopupButtons& buttonparams);
    // Hides the banner and the dialog; game time is left as it is.
    void dismisPopUp();
    void Pause();
    void Exit();

    bool showing() const;

private:
    void showShade();

    InGameUiManager* hud_ = nullptr;
};

// The analytics event of leaving a fight early: the mode, and in the campaign the level followed by 1.
std::string abortEventName();

}  // namespace quarn::game
