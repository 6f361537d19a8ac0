// The renderer's side of the quality setting, in a file of its own: the renderer's picture type and
// the UI's image share a name, so the two headers cannot meet in one file.
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "game/state/game_settings.h"

namespace quarn::game {

void applyQuality(World& world, int quality) {
    Renderer* renderer = world.service<Renderer>();
    if (!renderer) return;
    const int before = renderer->qualityLevel();
    renderer->setQualityLevel(quality);
    if (renderer->qualityLevel() != before)
        world.log().info("Graphics quality {} ({})", renderer->qualityLevel(), renderer->quality().name);
}

}  // namespace quarn::game
