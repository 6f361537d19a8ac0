/*
 * Checks how the profile page turns stored player values into texts, gauges and tabs, and how a
 * typed name is cleaned and stored. The fixture builds a ProfileManager with its references filled
 * in and starts it. Tests then change the stored values or the name field, call one method and
 * read the components. Values set before create are picked up at start; later ones need
 * UpdateTopBar.
 */
#include "engine/ui/input_field.h"
#include "game/menus/profile_manager.h"
#include "tests/game/menus/menu_fixture.h"

namespace quarn::game::testing {
namespace {

class ProfileTest : public MenuFixture {
protected:
    ProfileManager& create() {
        // Created inactive so that the manager does not start before its references are set.
        // setActive below comes after the last of them.
        GameObject& object = world.createObject("Profile", nullptr, false);
        auto& profile = object.addComponent<ProfileManager>();
        // Both helpers make a child object with one component and point the given reference at it.
        auto text = [&](Ref<Text>& into) { into = &world.createObject("t", &object.transform()).addComponent<Text>(); };
        auto image = [&](Ref<Image>& into) { into = &world.createObject("i", &object.transform()).addComponent<Image>(); };
        for (Ref<Text>* t : {&profile.txt_playerName, &profile.txt_playerNameTopNar, &profile.txt_playerRank,
                             &profile.txt_playerRankTopNar, &profile.txt_kills, &profile.txt_deaths, &profile.txt_cash,
                             &profile.txt_gold, &profile.txt_chestbox, &profile.txt_Headshots,
                             &profile.txt_killdeathRatio, &profile.txt_winslossRatio})
            text(*t);
        for (Ref<Image>* i : {&profile.img_playerXp, &profile.img_killratio, &profile.img_winratio}) image(*i);
        // A dash is not a ratio the page would compute, so finding it later proves that the text
        // was left alone.
        profile.txt_killdeathRatio->text = "-";
        profile.txt_winslossRatio->text = "-";
        GameObject& field = world.createObject("Name", &object.transform());
        profile.nameField = &field.addComponent<InputField>();
        // Each tab pairs a header button with the panel it shows. Their order here is the index
        // ShowScreen takes.
        for (const char* tab : {"Stats", "Weapons"}) {
            GameObject& header = world.createObject(std::string(tab) + "Tab", &object.transform());
            GameObject& panel = world.createObject(std::string(tab) + "Panel", &object.transform());
            profile.screens.push_back({tab, &header.addComponent<Button>(), &panel});
        }
        object.setActive(true);
        run(0.1);
        return profile;
    }
    // Writes only to the configuration; nothing on the page changes by this call.
    void setStats(int kills, int deaths, int wins, int played) {
        GameConfiguration::SetIntegerGameKeyValue(PlayerStat::Kills, kills);
        GameConfiguration::SetIntegerGameKeyValue(PlayerStat::Deaths, deaths);
        GameConfiguration::SetIntegerGameKeyValue(PlayerStat::Gamewin, wins);
        GameConfiguration::SetIntegerGameKeyValue(PlayerStat::GamePlayed, played);
    }
};

TEST_F(ProfileTest, AFirstRunShowsTheDefaults) {
    auto& profile = create();
    EXPECT_EQ(text(profile.txt_playerName), "Your Name");
    EXPECT_EQ(text(profile.txt_playerNameTopNar), "Your Name");
    EXPECT_EQ(text(profile.txt_playerRank), "1");
    EXPECT_FLOAT_EQ(profile.img_playerXp->fillAmount, 0.5f);
    EXPECT_EQ(text(profile.txt_cash), "100");
    EXPECT_EQ(text(profile.txt_gold), "10");
    EXPECT_EQ(text(profile.txt_chestbox), "0");
    EXPECT_EQ(text(profile.txt_Headshots), "0");
}

// Cases run in order on one profile, since the last relies on what the one before left. For 7
// kills and 2 deaths the ratio is 3.5: the text says 350 and the gauge stops at 1. For 1 and 3 the
// text is cut to 33, while the gauge keeps the full third.
TEST_F(ProfileTest, RatiosAreTruncatedPercentagesWithSaturatingGauges) {
    auto& profile = create();
    struct Case {
        int kills, deaths, wins, played;
        const char* killText;
        float killFill;
        const char* winText;
        float winFill;
    };
    const Case cases[] = {
        {7, 2, 1, 3, "350", 1.0f, "33", 1.0f / 3},
        {1, 2, 2, 2, "50", 0.5f, "100", 1.0f},
        {1, 3, 0, 0, "33", 1.0f / 3, "100", 1.0f},  // no games played: the win ratio stays as it was
    };
    for (const Case& c : cases) {
        setStats(c.kills, c.deaths, c.wins, c.played);
        profile.UpdateTopBar();
        EXPECT_EQ(text(profile.txt_killdeathRatio), c.killText);
        EXPECT_FLOAT_EQ(profile.img_killratio->fillAmount, c.killFill);
        EXPECT_EQ(text(profile.txt_winslossRatio), c.winText);
        EXPECT_FLOAT_EQ(profile.img_winratio->fillAmount, c.winFill);
    }
}

// Zero deaths hold back the win ratio too, although 3 wins in 4 games could be computed. The kill
// count is still shown.
TEST_F(ProfileTest, WithNoDeathsTheRatiosKeepWhatTheSceneShows) {
    setStats(9, 0, 3, 4);
    auto& profile = create();
    EXPECT_EQ(text(profile.txt_killdeathRatio), "-");
    EXPECT_EQ(text(profile.txt_winslossRatio), "-");
    EXPECT_EQ(text(profile.txt_kills), "9");
}

// Names are cut to 20 characters, counted as characters and not bytes: the accented name keeps 20
// although six of them take two bytes each in UTF-8. Control characters are dropped, but the
// printable "[31m" after the escape stays. An empty name is accepted and stored as empty.
TEST_F(ProfileTest, RenamingCleansTheNameAndShowsItOnPageAndTopBar) {
    auto& profile = create();
    const std::pair<std::string, std::string> cases[] = {
        {"Ada", "Ada"},
        {"", ""},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        {"Za\u00efd \u00e9lan \u00e9t\u00e9 \u00e0 l'\u00eele", "Za\u00efd \u00e9lan \u00e9t\u00e9 \u00e0 l'\u00eel"},
        {"Bad\nName\t\x1b[31m", "BadName[31m"},
    };
    for (const auto& [typed, stored] : cases) {
        profile.nameField->text = typed;
        profile.SetName();
        EXPECT_EQ(GameConfiguration::GetStringGameKeyValue(PlayerStat::Playername), stored) << typed;
        EXPECT_EQ(text(profile.txt_playerName), stored);
        EXPECT_EQ(text(profile.txt_playerNameTopNar), stored);
    }
}

TEST_F(ProfileTest, TabsShowOnePanelAndDisableItsOwnHeader) {
    auto& profile = create();
    // Gives two signs per tab: on or off for the panel, then + or - for whether the header can be
    // pressed. "on- off+ " means the first tab is open.
    auto shown = [&] {
        std::string out;
        for (const auto& tab : profile.screens)
            out += std::string(tab.MainPanel->activeSelf() ? "on" : "off") + (tab.HeaderButton->interactable ? "+" : "-") + " ";
        return out;
    };
    EXPECT_EQ(shown(), "on- off+ ") << "the first tab at start";
    profile.ShowScreen(1);
    EXPECT_EQ(shown(), "off+ on- ");
    // There is no tab 7, so no panel matches: all are hidden and both headers can be pressed.
    profile.ShowScreen(7);
    EXPECT_EQ(shown(), "off+ off+ ");
}

}  // namespace
}  // namespace quarn::game::testing
