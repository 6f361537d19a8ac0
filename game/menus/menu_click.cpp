/*
 * Lets a scene event play the click sound by passing the call on to SoundManager::ClickIfPresent.
 */
#include "game/menus/menu_click.h"

#include "engine/scene/reflection.h"
#include "game/state/sound_manager.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<MenuClick>("MenuClick").method("Play", &MenuClick::Play);
    return true;
}();
}  // namespace

void MenuClick::Play() { SoundManager::ClickIfPresent(); }

}  // namespace quarn::game
