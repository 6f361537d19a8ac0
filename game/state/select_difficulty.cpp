/*
 * Shows the stored difficulty as a highlighted button when the panel is enabled, and on a press
 * recolours the row and saves the new index. It keeps no choice of its own; the shared helpers of
 * the settings page read and write it, so both show the same value.
 */
#include "game/state/select_difficulty.h"

#include "engine/scene/reflection.h"
#include "engine/ui/image.h"
#include "game/state/game_settings.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<SelectDifficulty>("SelectDifficulty")
        .field("selected", &SelectDifficulty::selected)
        .field("nonSelected", &SelectDifficulty::nonSelected)
        .field("difficultyButtonImage", &SelectDifficulty::difficultyButtonImage)
        .field("gameController", &SelectDifficulty::gameController)
        .method("onClickDifficultyButton", &SelectDifficulty::onClickDifficultyButton);
    return true;
}();
}  // namespace

// Reads the store on each enable, so a difficulty changed elsewhere meanwhile shows correctly.
void SelectDifficulty::onEnable() { highlightChoice(difficultyButtonImage, storedDifficulty(), selected, nonSelected); }

void SelectDifficulty::onClickDifficultyButton(int difficultyLevel) {
    highlightChoice(difficultyButtonImage, difficultyLevel, selected, nonSelected);
    storeDifficulty(difficultyLevel);
}

}  // namespace quarn::game
