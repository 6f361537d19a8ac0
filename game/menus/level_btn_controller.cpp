/*
 * Draws one level button's state and makes a pressed level the current one. onEnable derives lock
 * and highlight from the cleared count. A press stores the level in GameConfiguration and then has
 * each collected button redraw itself from that stored value, so no button needs to know which one
 * was highlighted before.
 */
#include "game/menus/level_btn_controller.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/state/game_configuration.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<LevelBtnController>("LevelBtnController")
        .field("levelNumber", &LevelBtnController::levelNumber)
        .field("locked", &LevelBtnController::locked)
        .field("unloacked", &LevelBtnController::unloacked)
        .field("selected", &LevelBtnController::selected)
        .field("levelNoText", &LevelBtnController::levelNoText)
        .method("OnClickLevel", &LevelBtnController::OnClickLevel)
        .method("updateLevelStatus", &LevelBtnController::updateLevelStatus);
    return true;
}();
}  // namespace

void LevelBtnController::onEnable() {
    if (Text* text = levelNoText.get()) text->text = std::to_string(levelNumber);
    // With 3 levels cleared, level 5 is locked because 3 + 1 < 5, levels 1 to 3 are open, and
    // level 4 is open and highlighted.
    if (clearedLevel() + 1 < levelNumber) {
        setLocked(true);
        setHighlighted(false);
    } else if (levelNumber < clearedLevel() + 1) {
        setLocked(false);
        setHighlighted(false);
    } else {
        setLocked(false);
        setHighlighted(true);
        // Enabling the next level's button also stores that level as current, replacing an earlier
        // choice.
        GameConfiguration::CurrentLevel(levelNumber);
    }
    // The list is collected after a delay because GameModeManager creates the buttons one by one,
    // and later ones may not exist yet.
    invoke("collect", kCollectDelay, [this] { GetReference(); });
}

void LevelBtnController::GetReference() {
    levelsButton.clear();
    for (LevelBtnController* button : world().findObjectsOfType<LevelBtnController>()) levelsButton.emplace_back(button);
}

void LevelBtnController::OnClickLevel() {
    // The overlay serves as the lock record. This also stops callers that bypass the Button and
    // its interactable flag, as MenuManager::LevelSelection does.
    if (locked && locked->activeSelf()) return;
    GameConfiguration::CurrentLevel(levelNumber);
    // A press in the first seconds, before the list was collected, still refreshes every button.
    if (levelsButton.empty()) GetReference();
    // The loop runs over a copy, so a change to levelsButton during an update cannot invalidate
    // it.
    for (const Ref<LevelBtnController>& button : std::vector(levelsButton))
        if (button) button->updateLevelStatus();
}

void LevelBtnController::updateLevelStatus() {
    setLocked(clearedLevel() + 1 < levelNumber);
    setHighlighted(false);
    if (GameConfiguration::CurrentLevel() == levelNumber) {
        setHighlighted(true);
        GameConfiguration::CurrentLevel(levelNumber);
    }
}

void LevelBtnController::refreshHighlight() { setHighlighted(GameConfiguration::CurrentLevel() == levelNumber); }

int LevelBtnController::clearedLevel() const { return GameConfiguration::LevelsCleared(GameMode::Campaign); }

void LevelBtnController::clearedLevel(int i) { GameConfiguration::LevelsCleared(GameMode::Campaign, i); }

// Overlay and interactable change together, so that what is shown agrees with what can be pressed.
void LevelBtnController::setLocked(bool isLocked) {
    if (GameObject* overlay = locked.get()) overlay->setActive(isLocked);
    if (auto* button = gameObject().getComponent<Button>()) button->interactable = !isLocked;
}

void LevelBtnController::setHighlighted(bool on) {
    if (GameObject* highlight = selected.get()) highlight->setActive(on);
}

}  // namespace quarn::game
