/*
 * Registers the component and its palette field with the reflection system during static
 * initialisation.
 */
#include "engine/model/scene_palette.h"

#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<ScenePalette>("ScenePalette").field("palette", &ScenePalette::palette);
    return true;
}();
}  // namespace

}  // namespace quarn
