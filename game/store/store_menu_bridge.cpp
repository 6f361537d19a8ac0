#include "game/store/store_menu_bridge.h"

#include "engine/core/world.h"
#include "game/state/game_world.h"

namespace quarn::game::store_menu {

// The menu scene's manager is not in the tree yet: until it is, the store's dialogs and page changes
// are logged so they stay observable.
void showOneButtonPopup(Entry, const std::string& title, const std::string& text, const std::string& button,
                        std::function<void()>) {
    if (World* world = currentWorld()) world->log().info("popup \"{}\": {} [{}]", title, text, button);
}

void dismissPopup() {}

void goToPage(Page page) {
    if (World* world = currentWorld()) world->log().info("go to page {}", page == Page::Main ? "MainScreen" : "WeaponSelectionScreen");
}

void refreshTopBar() {}

}  // namespace quarn::game::store_menu
