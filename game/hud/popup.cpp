/*
 * Fills and shows one shared dialog for every message of a fight. The three ShowPopup overloads
 * write the texts of their own panel, if any, and then meet in setPopup, which sets the headers,
 * binds the buttons, picks the panel and lays the shade. A new popup overwrites the one on screen;
 * there is no queue. Pause and Exit build their button actions on the HUD given to attach and do
 * nothing before that call. The time scale has to be set before setPopup runs, because the shade
 * reads it there.
 */
#include "game/hud/popup.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/menu_grid.h"
#include "game/hud/dialog_opening.h"
#include "game/hud/in_game_ui_manager.h"
#include "game/menus/ads_manager.h"
#include "game/state/game_configuration.h"
#include "game/state/sound_manager.h"

namespace quarn::game {

namespace {

// The lambda runs once when this variable is initialized, so the types are registered without an
// explicit call; the quoted names match the members letter for letter, odd spellings such as
// discription included.
const bool registered = [] {
    reflectEnum<Popup::popupButtons>("popupButtons", {{"OneButton", Popup::popupButtons::OneButton},
                                                      {"TwoButton", Popup::popupButtons::TwoButton},
                                                      {"ThreeButton", Popup::popupButtons::ThreeButton}});
    reflectRecord<Popup>("Popup")
        .field("topbarPanel", &Popup::topbarPanel)
        .field("mainPopup", &Popup::mainPopup)
        .field("dimPanel", &Popup::dimPanel)
        .field("rewardPopup", &Popup::rewardPopup)
        .field("pausePopup", &Popup::pausePopup)
        .field("button1", &Popup::button1)
        .field("button2", &Popup::button2)
        .field("button3", &Popup::button3)
        .field("topbarHeader", &Popup::topbarHeader)
        .field("dialogHeader", &Popup::dialogHeader)
        .field("discription", &Popup::discription)
        .field("enemiesKilled", &Popup::enemiesKilled)
        .field("enemiesKilledCash", &Popup::enemiesKilledCash)
        .field("headShots", &Popup::headShots)
        .field("headShotsCash", &Popup::headShotsCash)
        .field("healthBonus", &Popup::healthBonus)
        .field("healthBonusCash", &Popup::healthBonusCash)
        .field("totalReward", &Popup::totalReward);
    return true;
}();

void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void setText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

int buttonCount(Popup::popupButtons buttons) {
    switch (buttons) {
        case Popup::popupButtons::OneButton: return 1;
        case Popup::popupButtons::TwoButton: return 2;
        case Popup::popupButtons::ThreeButton: return 3;
    }
    // Reached only by a value outside the enum's three names, such as a number cast to the type;
    // all three buttons are then shown.
    return 3;
}

// Gives a dialog button its label and, in place of whatever an earlier popup bound, its action.
void bindButton(GameObject* object, const PopupButton& pair) {
    if (!object) return;
    if (auto* button = object->getComponent<Button>()) {
        button->onClick.removeAllListeners();
        // The action is copied into the listener because the caller's list may be a temporary, as
        // it is in Pause and Exit, and gone by the time of the tap. An empty action leaves a
        // button that only clicks.
        button->onClick.addListener([action = pair.second] {
            SoundManager::ClickIfPresent();
            if (action) action();
        });
    }
    const auto& children = object->transform().children();
    if (!children.empty())
        if (auto* label = children.front()->gameObject().getComponent<Text>()) label->text = pair.first;
}

// The buttons' grid would otherwise place the newly shown buttons only at its next update, so a tap
// in between would land on a button still sitting where the last popup had it.
void arrangeButtons(GameObject* aButton) {
    Transform* row = aButton ? aButton->transform().parent() : nullptr;
    if (auto* grid = row ? row->gameObject().getComponent<MenuGrid>() : nullptr) grid->arrange();
}

template <class Call>
void tellAds(Call call) {
    if (AdsManager* ads = AdsManager::Instance.get()) call(*ads);
}

}  // namespace

void Popup::ShowPopup(popupButtons buttons, const std::string& topbarHeaderText, const std::string& dialogHeaderText,
                      const std::string& discriptionText, const PopupButtons& buttonparams) {
    setText(discription, discriptionText);
    setPopup(buttons, topbarHeaderText, dialogHeaderText, true, false, false, buttonparams);
}

void Popup::ShowPopup(popupButtons buttons, const std::string& topbarHeaderText, const std::string& dialogHeaderText,
                      const popupInfo& info, const PopupButtons& buttonparams) {
    setText(enemiesKilled, info.enemiesKilled);
    setText(enemiesKilledCash, info.enemiesKilledCash);
    setText(headShots, info.headShots);
    setText(headShotsCash, info.headShotsCash);
    setText(healthBonus, info.healthBonus);
    setText(healthBonusCash, info.healthBonusCash);
    setText(totalReward, info.totalReward);
    setPopup(buttons, topbarHeaderText, dialogHeaderText, false, true, false, buttonparams);
}

void Popup::ShowPopup(popupButtons buttons, const std::string& topbarHeaderText, const std::string& dialogHeaderText,
                      const PopupButtons& buttonparams) {
    setPopup(buttons, topbarHeaderText, dialogHeaderText, false, false, false, buttonparams);
}

// The flags choose what the dialog's body shows, and each is applied whether true or false, so no
// panel of the previous popup stays behind.
void Popup::setPopup(popupButtons buttons, const std::string& topbarHeaderText, const std::string& dialogHeaderText,
                     bool showDiscription, bool showRewardPanel, bool showPausePanel, const PopupButtons& buttonparams) {
    setText(topbarHeader, topbarHeaderText);
    setText(dialogHeader, dialogHeaderText);
    const Ref<GameObject>* slots[] = {&button1, &button2, &button3};
    const int shown = buttonCount(buttons);
    // TwoButton gives shown = 2: buttons 0 and 1 are activated and bound, while button 2 is hidden
    // and skipped before binding, so its listeners stay untouched. Pairs beyond the shown count
    // are ignored.
    for (int i = 0; i < 3; ++i) {
        GameObject* object = slots[i]->get();
        if (!object) continue;
        object->setActive(i < shown);
        if (i >= shown) continue;
        if (i < static_cast<int>(buttonparams.size()))
            bindButton(object, buttonparams[static_cast<std::size_t>(i)]);
        else
            object->world().log().warning("Popup \"{}\" has no action for button {}", dialogHeaderText, i + 1);
    }
    arrangeButtons(button1.get());
    setShown(topbarPanel, true);
    showShade();
    if (Text* body = discription.get()) body->gameObject().setActive(showDiscription);
    setShown(rewardPopup, showRewardPanel);
    setShown(pausePopup, showPausePanel);
    setShown(mainPopup, true);
    // Restarted once the dialog is active, and on every popup, so a dialog that replaces another
    // still on screen gets its opening too.
    if (GameObject* dialog = mainPopup.get())
        if (auto* opening = dialog->getComponent<DialogOpening>()) opening->restart();
}

// The shade dims the fight behind every dialog, but it takes touches only while time stands still: over
// a fight that runs on (the exit question, the briefing) the player may still fire back.
void Popup::showShade() {
    GameObject* shade = dimPanel.get();
    if (!shade) return;
    shade->setActive(true);
    if (auto* picture = shade->getComponent<Image>()) picture->raycastTarget = shade->world().time().timeScale == 0;
}

void Popup::dismisPopUp() {
    setShown(topbarPanel, false);
    setShown(mainPopup, false);
    setShown(dimPanel, false);
}

bool Popup::showing() const {
    const GameObject* dialog = mainPopup.get();
    return dialog && dialog->activeSelf();
}

// Time is stopped before setPopup so that the shade behind this menu takes touches. The actions
// run after this call has returned and hold the HUD and this popup by address, so both must
// outlive the buttons' listeners.
void Popup::Pause() {
    if (!hud_) return;
    InGameUiManager& hud = *hud_;
    hud.world().time().timeScale = 0;
    const auto resume = [&hud, this] {
        hud.world().time().timeScale = 1;
        dismisPopUp();
    };
    const auto replay = [&hud, this] {
        hud.world().time().timeScale = 1;
        hud.LoadScene(LoadingScreen::GamePlay);
        dismisPopUp();
        tellAds([](AdsManager& ads) { ads.OnGamePause(); });
    };
    // Time runs again before Exit asks its question, so the shade behind that question lets
    // touches through. Quit is the third button and the question uses two, so the listener now
    // running is not replaced under itself.
    const auto quit = [&hud, this] {
        hud.world().time().timeScale = 1;
        dismisPopUp();
        Exit();
        tellAds([](AdsManager& ads) { ads.OnExitScreen(); });
    };
    setPopup(popupButtons::ThreeButton, "Pause", "Pause", false, false, true,
             {{"Resume", resume}, {"Replay", replay}, {"Quit", quit}});
}

void Popup::Exit() {
    if (!hud_) return;
    InGameUiManager& hud = *hud_;
    const auto no = [&hud, this] {
        hud.world().time().timeScale = 1;
        dismisPopUp();
    };
    // The event is logged ahead of the scene load, so its name is built from the mode and level as
    // they stand before it.
    const auto yes = [&hud, this] {
        hud.world().time().timeScale = 1;
        tellAds([](AdsManager& ads) { ads.SetEvent(abortEventName()); });
        hud.LoadScene(LoadingScreen::MainMenu);
        dismisPopUp();
        tellAds([](AdsManager& ads) { ads.OnExitScreen(); });
    };
    ShowPopup(popupButtons::TwoButton, "Exit", "Sure!!", "Sure!! you want to quit?", {{"No", no}, {"Yes", yes}});
}

// Level 3 gives Abort_Campaign_Mission_31 and level 12 gives Abort_Campaign_Mission_121: the 1 is
// appended as text, not added. Every mode other than BattleRoyale takes this campaign form.
std::string abortEventName() {
    if (GameConfiguration::gameMode == GameMode::BattleRoyale) return "Abort_BattleRoyale";
    return "Abort_Campaign_Mission_" + std::to_string(GameConfiguration::CurrentLevel()) + "1";
}

}  // namespace quarn::game
