/*
 * Copies its reflected fields into the scene's palette and render settings once, in awake, so
 * values must be in place before then; a later change to a field is not passed on by this
 * component.
 */
#include "game/royale/island_look.h"

#include "engine/core/world.h"
#include "engine/model/scene_palette.h"
#include "engine/render/render_settings.h"
#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<IslandLook>("IslandLook")
        .field("palette", &IslandLook::palette)
        .field("ambientLight", &IslandLook::ambientLight)
        .field("fogColor", &IslandLook::fogColor)
        .field("fogStartDistance", &IslandLook::fogStartDistance)
        .field("fogEndDistance", &IslandLook::fogEndDistance)
        .field("skyColor", &IslandLook::skyColor)
        .field("horizonColor", &IslandLook::horizonColor);
    return true;
}();
}  // namespace

void IslandLook::awake() {
    if (auto* scenePalette = world().findObjectOfType<ScenePalette>(true)) scenePalette->palette = palette;
    auto* sky = world().findObjectOfType<RenderSettings>(true);
    // The palette is handled before this exit, so a scene without render settings still gets it.
    if (!sky) return;
    sky->ambientLight = ambientLight;
    sky->fogColor = fogColor;
    sky->fogStartDistance = fogStartDistance;
    sky->fogEndDistance = fogEndDistance;
    sky->skyColor = skyColor;
    sky->horizonColor = horizonColor;
}

}  // namespace quarn::game
