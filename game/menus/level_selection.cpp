/*
 * Builds the story page's level buttons from the level records and starts the chosen level. awake
 * makes the buttons and start selects the first record. A selection stores the level number in
 * GameConfiguration and fills in the texts. startGame reads that stored number back, so a level
 * chosen elsewhere counts too, and then either hands over to MenuManager or explains the refusal
 * in a popup.
 */
#include "game/menus/level_selection.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/menu_manager.h"
#include "game/menus/ui_manager.h"
#include "game/state/game_configuration.h"
#include "game/store/weapon_store_manager.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectRecord<LevelSelection::Level>("Level")
        .field("Title", &LevelSelection::Level::Title)
        .field("Discription", &LevelSelection::Level::Discription)
        .field("levelImage", &LevelSelection::Level::levelImage)
        .field("SniperMission", &LevelSelection::Level::SniperMission);
    reflectComponent<LevelSelection>("LevelSelection")
        .field("StoryModeSelection", &LevelSelection::StoryModeSelection)
        .field("levelButton", &LevelSelection::levelButton)
        .field("levelButtonsPanel", &LevelSelection::levelButtonsPanel)
        .field("levelTitle", &LevelSelection::levelTitle)
        .field("levelDiscription", &LevelSelection::levelDiscription)
        .field("level", &LevelSelection::level)
        .method("SelectLevel", &LevelSelection::SelectLevel)
        .method("startGame", &LevelSelection::startGame);
    return true;
}();

// Whether the player has a sniper rifle to take into a sniper level; without a store in the menu no
// rifle can have been bought.
bool sniperAvailable() { return WeaponStoreManager::instance && WeaponStoreManager::instance->CheckSniper(); }

}  // namespace

void LevelSelection::awake() {
    GameObject* original = levelButton.get();
    if (!original) return;
    for (std::size_t i = 0; i < level.size(); ++i) {
        GameObject& copy = world().instantiate(*original, levelButtonsPanel.get());
        // Names count from one: copies of a template named "Item" become "Item1", "Item2" and so
        // on.
        copy.name = original->name + std::to_string(i + 1);
        if (auto* picture = copy.getComponent<Image>()) picture->sprite = level[i].levelImage;
        if (auto* button = copy.getComponent<Button>()) {
            // Each listener keeps its own copy of the index, since the loop variable is gone when
            // the press comes.
            button->onClick.addListener([this, index = static_cast<int>(i)] { SelectLevel(index); });
            button->interactable = false;
        }
        // The test for children must come first, because front() on an empty list is undefined.
        if (!copy.transform().children().empty()) copy.transform().children().front()->gameObject().setActive(true);
    }
}

// Level 1 becomes current even when there are no records; setDiscription then ignores the index.
void LevelSelection::start() { SelectLevel(0); }

// Takes an index from zero but stores a level number from one: index 2 is stored as level 3, and
// startGame subtracts the one again.
void LevelSelection::SelectLevel(int i) {
    GameConfiguration::CurrentLevel(i + 1);
    if (StoryModeSelection) setDiscription(i);
}

void LevelSelection::setDiscription(int i) {
    // An index outside the list leaves the previous texts standing.
    if (i < 0 || i >= static_cast<int>(level.size())) return;
    if (Text* title = levelTitle.get()) title->text = level[static_cast<std::size_t>(i)].Title;
    if (Text* text = levelDiscription.get()) text->text = level[static_cast<std::size_t>(i)].Discription;
}

void LevelSelection::startGame() {
    const int index = GameConfiguration::CurrentLevel() - 1;
    // The stored number may come from another, longer list. With 5 records, a stored 7 gives index
    // 6, which is refused with a warning that names level 7.
    if (index < 0 || index >= static_cast<int>(level.size())) {
        world().log().warning("{}: level {} has no record", gameObject().name, index + 1);
        return;
    }
    // The weapon store is asked only for a sniper mission; other levels start without it.
    if (!level[static_cast<std::size_t>(index)].SniperMission || sniperAvailable()) {
        if (MenuManager* menu = MenuManager::Instance.get()) menu->StartGame();
        return;
    }
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    // The popup's button is pressed after this call has returned, so its handler holds a Ref and
    // tests it before use.
    manager->ShowPopup(UIPopupType::OneButtonPopup, "Sorry!",
                       "You can not play this level. This Level Require Sniper Gun. Select Sniper gun from Gun Store! ",
                       {{"OK", [manager = Ref<UIManager>(manager)] {
                             if (manager) manager->DismissPopup();
                         }}});
}

}  // namespace quarn::game
