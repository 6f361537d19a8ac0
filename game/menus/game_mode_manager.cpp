/*
 * Builds the campaign's level buttons and carries out the choice of mode. start copies one
 * template per level into levelPanel. SetMode writes the chosen mode to GameConfiguration before
 * it asks UIManager for the next screen; a refused battle royale leaves the stored mode unchanged
 * and opens a popup.
 */
#include "game/menus/game_mode_manager.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "game/menus/level_btn_controller.h"
#include "game/menus/ui_manager.h"
#include "game/state/game_configuration.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<GameModeManager>("GameModeManager")
        .field("levelItem", &GameModeManager::levelItem)
        .field("totalLevels", &GameModeManager::totalLevels)
        .field("levelPanel", &GameModeManager::levelPanel)
        .method("SetMode", &GameModeManager::SetMode)
        .method("RefreshLevels", &GameModeManager::RefreshLevels);
    return true;
}();
}  // namespace

void GameModeManager::start() {
    GameObject* item = levelItem.get();
    auto* button = item ? item->getComponent<LevelBtnController>() : nullptr;
    if (!button) {
        world().log().warning("{}: the level item carries no LevelBtnController", gameObject().name);
        return;
    }
    for (int i = 1; i <= totalLevels; ++i) {
        // The number goes into the template before it is copied, so each copy is created with its
        // own; LevelBtnController::onEnable needs it for the label and the lock.
        button->levelNumber = i;
        // Numbered names, so that each button has its own path ("Levels/Level4").
        world().instantiate(*item, levelPanel.get()).name = "Level" + std::to_string(i);
    }
}

void GameModeManager::RefreshLevels() {
    // The search covers this object's children only, so levelPanel has to lie below it for the
    // built buttons to be found.
    for (LevelBtnController* button : gameObject().getComponentsInChildren<LevelBtnController>()) button->refreshHighlight();
}

void GameModeManager::SetMode(int i) {
    UIManager* manager = UIManager::Instance();
    if (i == 1) {
        GameConfiguration::gameMode = GameMode::Campaign;
        if (manager) manager->GoToScreen(UIScreenType::LevelSelectionClassic);
        return;
    }
    // Four cleared levels lead to the popup, five open the mode.
    if (GameConfiguration::LevelsCleared(GameMode::Campaign) >= kLevelsToUnlockRoyale) {
        GameConfiguration::gameMode = GameMode::BattleRoyale;
        if (manager) manager->GoToScreen(UIScreenType::LoadingScreen);
        return;
    }
    if (manager) {
        // The handler runs later, when the manager may be gone, so it holds a Ref and tests it
        // instead of keeping the raw pointer.
        manager->ShowPopup(UIPopupType::OneButtonPopup, "Locked",
                           "Clear 5 levels of campaign mode to unlock battleroyale mode!",
                           {{"Ok", [manager = Ref<UIManager>(manager)] {
                                 if (manager) manager->DismissPopup();
                             }}});
    }
}

}  // namespace quarn::game
