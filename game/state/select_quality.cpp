/*
 * Highlights the stored graphics quality and applies it to the renderer when the panel is enabled,
 * and stores, highlights and applies a new one on a press. The work is done by the shared settings
 * helpers.
 */
#include "game/state/select_quality.h"

#include "engine/scene/reflection.h"
#include "engine/ui/image.h"
#include "game/state/game_settings.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<SelectQuality>("SelectQuality")
        .field("selected", &SelectQuality::selected)
        .field("notSelected", &SelectQuality::notSelected)
        .field("buttonImage", &SelectQuality::buttonImage)
        .method("onClickQualityButton", &SelectQuality::onClickQualityButton);
    return true;
}();
}  // namespace

void SelectQuality::onEnable() {
    highlightChoice(buttonImage, storedQuality(), selected, notSelected);
    applyQuality(world(), storedQuality());
}

// The highlight reads the stored value back, so storeQuality has to run before it.
void SelectQuality::onClickQualityButton(int quality) {
    storeQuality(quality);
    highlightChoice(buttonImage, storedQuality(), selected, notSelected);
    applyQuality(world(), quality);
}

}  // namespace quarn::game
