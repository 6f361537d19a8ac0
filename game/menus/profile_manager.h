#pragma once
// Fills the menu's top bar and the profile page from the stored statistics (name, rank, experience,
// money, lifetime counts and two ratio gauges), renames the player and switches the profile's tabs.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/world_instance.h"

#include <string>
#include <vector>

namespace quarn {
class Button;
class Image;
class InputField;
class Text;
}  // namespace quarn

namespace quarn::game {

class ProfileManager : public Component {
public:
    // A tab: its header button and the panel it shows.
    struct ProfileScreen {
        std::string Name;
        Ref<Button> HeaderButton;
        Ref<GameObject> MainPanel;
    };

    // The name field keeps at most this many characters.
    static constexpr int kNameLimit = 20;

    static inline WorldInstance<ProfileManager> instance;

    Ref<Text> txt_playerName, txt_playerNameTopNar;
    Ref<Text> txt_playerRank, txt_playerRankTopNar;
    Ref<Image> img_playerXp;
    Ref<Text> txt_Headshots, txt_Longshots, txt_DoubleKills, txt_TripleKills, txt_Explosionkills,
        txt_KilledWithKnife, txt_Suicides, txt_KillAssit, txt_Playtime, txt_kills, txt_deaths, txt_wins,
        txt_gameplayed, txt_cash, txt_gold, txt_chestbox;
    Ref<Image> img_killratio;
    Ref<Text> txt_killdeathRatio;
    Ref<Image> img_winratio;
    Ref<Text> txt_winslossRatio;
    Ref<Text> txt_bestWeapon;
    Ref<Image> img_player;
    Ref<InputField> nameField;
    std::vector<ProfileScreen> screens;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void UpdateTopBar();
    void updateRatio();
    void SetName();
    void ShowScreen(int i);
};

// A typed name as it is stored: control characters dropped, cut at the limit (in characters).
std::string cleanPlayerName(const std::string& typed);

}  // namespace quarn::game
