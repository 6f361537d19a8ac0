/*
 * Copies stored statistics into the widgets of the top bar and profile page. UpdateTopBar is the
 * single refresh path: it rereads the store and redraws everything, so code that changes a stored
 * value calls it afterwards, as SetName does here. The widgets hold no data of their own, and an
 * unassigned one is skipped. Tabs are separate: ShowScreen only switches panels and headers and
 * reads no statistics.
 */
#include "game/menus/profile_manager.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "game/state/game_configuration.h"

#include <algorithm>

namespace quarn::game {

namespace {

// A float, so that the division in UpdateTopBar keeps its fraction: 7 experience gives a bar
// filled to 0.7, where integer division would give 0.
constexpr float kXpPerRank = 10;

const bool registered = [] {
    reflectRecord<ProfileManager::ProfileScreen>("ProfileScreen")
        .field("Name", &ProfileManager::ProfileScreen::Name)
        .field("HeaderButton", &ProfileManager::ProfileScreen::HeaderButton)
        .field("MainPanel", &ProfileManager::ProfileScreen::MainPanel);
    using P = ProfileManager;
    reflectComponent<P>("ProfileManager")
        .field("txt_playerName", &P::txt_playerName)
        .field("txt_playerNameTopNar", &P::txt_playerNameTopNar)
        .field("txt_playerRank", &P::txt_playerRank)
        .field("txt_playerRankTopNar", &P::txt_playerRankTopNar)
        .field("img_playerXp", &P::img_playerXp)
        .field("txt_Headshots", &P::txt_Headshots)
        .field("txt_Longshots", &P::txt_Longshots)
        .field("txt_DoubleKills", &P::txt_DoubleKills)
        .field("txt_TripleKills", &P::txt_TripleKills)
        .field("txt_Explosionkills", &P::txt_Explosionkills)
        .field("txt_KilledWithKnife", &P::txt_KilledWithKnife)
        .field("txt_Suicides", &P::txt_Suicides)
        .field("txt_KillAssit", &P::txt_KillAssit)
        .field("txt_Playtime", &P::txt_Playtime)
        .field("txt_kills", &P::txt_kills)
        .field("txt_deaths", &P::txt_deaths)
        .field("txt_wins", &P::txt_wins)
        .field("txt_gameplayed", &P::txt_gameplayed)
        .field("txt_cash", &P::txt_cash)
        .field("txt_gold", &P::txt_gold)
        .field("txt_chestbox", &P::txt_chestbox)
        .field("img_killratio", &P::img_killratio)
        .field("txt_killdeathRatio", &P::txt_killdeathRatio)
        .field("img_winratio", &P::img_winratio)
        .field("txt_winslossRatio", &P::txt_winslossRatio)
        .field("txt_bestWeapon", &P::txt_bestWeapon)
        .field("img_player", &P::img_player)
        .field("nameField", &P::nameField)
        .field("screens", &P::screens)
        .method("UpdateTopBar", &P::UpdateTopBar)
        .method("SetName", &P::SetName)
        .method("ShowScreen", &P::ShowScreen);
    return true;
}();

// Pages may leave any text unassigned; the null test lets one refresh serve them all.
void show(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

void show(const Ref<Text>& text, int value) { show(text, std::to_string(value)); }

void fill(const Ref<Image>& image, float amount) {
    // Clamping lets callers pass raw ratios: 12 experience over 10 is 1.2 and shows as a full bar.
    if (Image* i = image.get()) i->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

int stat(PlayerStat s) { return GameConfiguration::GetIntegerGameKeyValue(s); }

}  // namespace

std::string cleanPlayerName(const std::string& typed) {
    // Appending to an empty string applies the typing rules to the whole name at once, so the
    // stored name obeys the limit whatever the field contained.
    return utf8::appendTyped("", typed, ProfileManager::kNameLimit).text;
}

void ProfileManager::awake() {
    instance = this;
    // Fills the widgets on waking, so they show stored values before anything else asks for a
    // refresh.
    UpdateTopBar();
}

// Opens the first tab, which also brings the panels and headers into a consistent state whatever
// the scene had switched on.
void ProfileManager::start() { ShowScreen(0); }

void ProfileManager::onDestroy() {
    // Leaves the slot alone when another profile manager has since taken it over in awake.
    if (instance.in(&world()) == this) instance.reset(&world());
}

void ProfileManager::UpdateTopBar() {
    fill(img_playerXp, stat(PlayerStat::PlayerXp) / kXpPerRank);
    show(txt_playerRank, stat(PlayerStat::PlayerRank));
    show(txt_playerRankTopNar, stat(PlayerStat::PlayerRank));
    const std::string name = GameConfiguration::GetStringGameKeyValue(PlayerStat::Playername);
    show(txt_playerName, name);
    show(txt_playerNameTopNar, name);
    show(txt_Headshots, stat(PlayerStat::HeadShots));
    show(txt_Longshots, stat(PlayerStat::LongShots));
    show(txt_DoubleKills, stat(PlayerStat::DoubleKill));
    show(txt_TripleKills, stat(PlayerStat::TripleKill));
    show(txt_Explosionkills, stat(PlayerStat::ExplosionKill));
    show(txt_KilledWithKnife, stat(PlayerStat::KnifeKill));
    show(txt_Suicides, stat(PlayerStat::Sucide));
    show(txt_KillAssit, stat(PlayerStat::AssistKill));
    show(txt_Playtime, stat(PlayerStat::PlayTime));
    show(txt_kills, stat(PlayerStat::Kills));
    show(txt_deaths, stat(PlayerStat::Deaths));
    show(txt_wins, stat(PlayerStat::Gamewin));
    show(txt_gameplayed, stat(PlayerStat::GamePlayed));
    show(txt_cash, GameConfiguration::GetIntegerGameKeyValue(GameKey::Dollars));
    show(txt_gold, GameConfiguration::GetIntegerGameKeyValue(GameKey::Gold));
    show(txt_chestbox, GameConfiguration::GetIntegerGameKeyValue(GameKey::chestbox));
    updateRatio();
}

// Each ratio is shown twice, as a gauge that stops at full and as a whole percentage that does
// not. With 30 kills and 20 deaths the gauge gets 1.5, clamped to 1, while the text reads 150; 7
// kills and 3 deaths give 233, the remainder being dropped. A zero divisor returns before its
// division, and the widgets not yet reached keep what they showed.
void ProfileManager::updateRatio() {
    const long long deaths = stat(PlayerStat::Deaths);
    if (deaths == 0) return;
    // Held as long long because the count is multiplied by 100 below, which would overflow a
    // 32-bit int from 21,474,837 kills.
    const long long kills = stat(PlayerStat::Kills);
    fill(img_killratio, static_cast<float>(kills) / static_cast<float>(deaths));
    show(txt_killdeathRatio, std::to_string(kills * 100 / deaths));
    const long long played = stat(PlayerStat::GamePlayed);
    if (played == 0) return;
    const long long wins = stat(PlayerStat::Gamewin);
    fill(img_winratio, static_cast<float>(wins) / static_cast<float>(played));
    show(txt_winslossRatio, std::to_string(wins * 100 / played));
}

void ProfileManager::SetName() {
    const InputField* field = nameField.get();
    if (!field) return;
    // The cleaned name is stored first, then UpdateTopBar reads it back, so both name texts show
    // what was kept rather than what was typed.
    GameConfiguration::SetStringGameKeyValue(PlayerStat::Playername, cleanPlayerName(field->text));
    UpdateTopBar();
}

// Expects a zero-based index into screens. An index outside the list matches no tab, so every
// assigned panel is hidden and every assigned header stays pressable.
void ProfileManager::ShowScreen(int i) {
    for (int j = 0; j < static_cast<int>(screens.size()); ++j) {
        const ProfileScreen& tab = screens[static_cast<std::size_t>(j)];
        // The open tab's header stops taking presses while the others accept them, which also
        // marks the current tab.
        if (Button* header = tab.HeaderButton.get()) header->interactable = j != i;
        if (GameObject* panel = tab.MainPanel.get()) panel->setActive(j == i);
    }
}

}  // namespace quarn::game
