/*
 * Looks up the menu's managers at each call and forwards the store's request to them. Dialogs and
 * page changes go through menuManager(), which searches the current world, while the top bar uses
 * the static ProfileManager instance. No pointer is kept between calls, so a change of world needs
 * no update here.
 */
#include "game/store/store_menu_bridge.h"

#include "engine/core/world.h"
#include "game/menus/profile_manager.h"
#include "game/menus/ui_manager.h"
#include "game/state/game_world.h"

namespace quarn::game::store_menu {

namespace {
// The menu scene's manager when one is loaded; the store never creates one of its own.
UIManager* menuManager() {
    World* world = currentWorld();
    return world ? world->findObjectOfType<UIManager>() : nullptr;
}
}  // namespace

void showOneButtonPopup(Entry entry, const std::string& title, const std::string& text, const std::string& button,
                        std::function<void()> action) {
    UIManager* manager = menuManager();
    // The action is dropped with the popup and not kept for later, so the caller can't count on it
    // running.
    if (!manager) return;
    const PopupButtons buttons{{button, std::move(action)}};
    switch (entry) {
        // Scale uses the overload without an effect argument; the other two name their side.
        case Entry::Scale: manager->ShowPopup(UIPopupType::OneButtonPopup, title, text, buttons); break;
        case Entry::Left: manager->ShowPopup(PopupInEffects::Left, UIPopupType::OneButtonPopup, title, text, buttons); break;
        case Entry::Top: manager->ShowPopup(PopupInEffects::Top, UIPopupType::OneButtonPopup, title, text, buttons); break;
    }
}

void dismissPopup() {
    if (UIManager* manager = menuManager()) manager->DismissPopup();
}

void goToPage(Page page) {
    if (UIManager* manager = menuManager())
        manager->GoToScreen(page == Page::Main ? UIScreenType::MainScreen : UIScreenType::WeaponSelectionScreen);
}

void refreshTopBar() {
    if (ProfileManager* profile = ProfileManager::instance.get()) profile->UpdateTopBar();
}

}  // namespace quarn::game::store_menu
