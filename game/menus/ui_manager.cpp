/*
 * Changes menu pages by hiding, then showing: the page in front fades out, and the action handed
 * to its Hide brings in the next one, so ShowScreen is where activeScreen moves on. The pages,
 * drawer and dialog are found among the direct children in awake, which has to run before the
 * other calls have anything to act on. GoToScreen stacks the page being left and GoBack pops it
 * once the fade is over. Parts the scene lacks stay null and are skipped.
 */
#include "game/menus/ui_manager.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/ui/ui_system.h"
#include "game/menus/fade_in_out.h"
#include "game/menus/menu_manager.h"
#include "game/menus/menu_notice.h"
#include "game/menus/profile_manager.h"
#include "game/menus/ui_drawer.h"
#include "game/menus/ui_popup.h"
#include "game/menus/ui_screen.h"
#include "game/state/game_configuration.h"

namespace quarn::game {

namespace {

// Stored under selectedWeaponType before the weapon page opens: P stores 0, S stores 1.
constexpr int kPrimarySlot = 0, kSecondarySlot = 1;

// Scenes bind GoToScreen by this name but reach the int form, so they pass the page type's number:
// 2 opens WeaponSelectionScreen.
const bool registered = [] {
    reflectComponent<UIManager>("UIManager")
        .field("fade", &UIManager::fade)
        .method("GoToScreen", &UIManager::GoToScreenNumber)
        .method("GoBack", &UIManager::GoBack)
        .method("OpenDrawer", &UIManager::OpenDrawer)
        .method("DismissDrawer", &UIManager::DismissDrawer)
        .method("DismissPopup", &UIManager::DismissPopup);
    return true;
}();

}  // namespace

void UIManager::awake() {
    historyStack.clear();
    screenRefs.clear();
    for (UIScreenType type : kScreenTypes) screenRefs[type] = nullptr;
    // With fewer than two children nothing is collected and no page is active; a later GoToScreen
    // then takes its no-current-page path.
    if (transform().children().size() < 2) return;
    collectChildren();
    // If several pages start visible, the first in kScreenTypes order becomes active; the others
    // are not hidden here.
    for (UIScreenType type : kScreenTypes) {
        UIScreen* screen = screenRefs[type].get();
        if (screen && screen->visibility) {
            activeScreen = screen;
            break;
        }
    }
}

// Looks at direct children only and takes each as one thing: a page first, else a drawer, else a
// dialog. The first drawer and the first dialog are kept, while a later page with the same
// screenID replaces the earlier one.
void UIManager::collectChildren() {
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        if (auto* screen = object.getComponent<UIScreen>()) {
            screenRefs[screen->screenID] = screen;
        } else if (auto* found = object.getComponent<UIDrawer>(); found && !drawer) {
            drawer = found;
        } else if (auto* dialog = object.getComponent<UIPopup>(); dialog && !popup) {
            popup = dialog;
        }
    }
}

void UIManager::onDestroy() {
    // Clears the registration only while it is still this object's, so a manager that has already
    // taken over stays registered.
    if (instance.in(&world()) == this) instance.reset(&world());
}

// Needs the dialog that awake collected. The Ok action has to dismiss it, because a tap does not
// close the dialog by itself.
void UIManager::start() {
    if (std::optional<MenuNotice> notice = takeMenuNotice(world()))
        ShowPopup(UIPopupType::OneButtonPopup, notice->title, notice->text, {{"Ok", [this] { DismissPopup(); }}});
}

void UIManager::update() {
    const Input* input = world().service<Input>();
    if (!input || typing()) return;
    if (input->getKeyUp("P")) openWeaponStore(kPrimarySlot);
    if (input->getKeyUp("S")) openWeaponStore(kSecondarySlot);
}

bool UIManager::typing() const {
    const UiSystem* ui = world().service<UiSystem>();
    return ui && ui->focusedField();
}

void UIManager::openWeaponStore(int slot) {
    // Stored first, so the slot is in place by the time the weapon page shows.
    GameConfiguration::SetIntegerGameKeyValue(GameKey::selectedWeaponType, slot);
    GoToScreen(UIScreenType::WeaponSelectionScreen);
}

// From MainScreen to ProfileScreen this stacks MainScreen, starts its fade-out and shows
// ProfileScreen when that ends; until then activeScreen is still MainScreen. With no active page
// the new one shows at once and nothing is stacked.
void UIManager::GoToScreen(UIScreenType type) {
    UIScreen* current = activeScreen.get();
    if (!current) {
        ShowScreen(type);
        return;
    }
    if (historyStack.empty() || current->screenID != type) historyStack.push_back(current->screenID);
    current->Hide([this, type] { ShowScreen(type); });
}

void UIManager::GoBack() {
    if (historyStack.empty()) {
        if (auto* menu = gameObject().getComponent<MenuManager>()) menu->Exit();
        return;
    }
    auto returnToPrevious = [this] {
        // Checked again because this runs after the fade-out, when the stack may no longer be what
        // it was at the press.
        if (historyStack.empty()) return;
        const UIScreenType previous = historyStack.back();
        historyStack.pop_back();
        ShowScreen(previous);
    };
    if (UIScreen* current = activeScreen.get()) current->Hide(returnToPrevious);
    else returnToPrevious();
}

void UIManager::ShowScreen(UIScreenType type) {
    // A number outside the page types gets a null entry from operator[] and ends in the warning
    // below, with activeScreen unchanged.
    UIScreen* screen = screenRefs[type].get();
    if (!screen) {
        world().log().warning("{} screen is missing from the UI Root", screenTypeName(type));
        return;
    }
    screen->Show();
    activeScreen = screen;
    // The top bar lies over every page: show what the store holds now (a page's buttons may have
    // read the cleared count, each read an experience tick).
    if (ProfileManager* profile = ProfileManager::instance.get()) profile->UpdateTopBar();
}

void UIManager::HideScreen(UIScreenType type) {
    if (UIScreen* screen = screenRefs[type].get()) screen->Hide();
    activeScreen.reset();
}

// Acts as a toggle: a call while the flag is set closes the drawer instead.
void UIManager::OpenDrawer() {
    if (dra) {
        DismissDrawer();
        return;
    }
    if (UIDrawer* d = drawer.get()) d->Show();
    dra = true;
}

void UIManager::DismissDrawer() {
    if (UIDrawer* d = drawer.get()) d->Dismiss();
    dra = false;
}

void UIManager::ShowPopup(UIPopupType type, const std::string& title, const std::string& description,
                          const PopupButtons& buttonparams) {
    if (FadeInOut* dim = fade.get()) dim->SetAlpha(1, 0);
    if (UIPopup* dialog = popup.get()) dialog->Show(type, title, description, buttonparams);
}

void UIManager::ShowPopup(PopupInEffects effect, UIPopupType type, const std::string& title,
                          const std::string& description, const PopupButtons& buttonparams) {
    if (FadeInOut* dim = fade.get()) dim->SetAlpha(1, 0);
    if (UIPopup* dialog = popup.get()) dialog->Show(effect, type, title, description, buttonparams);
}

void UIManager::DismissPopup() {
    if (FadeInOut* dim = fade.get()) dim->SetAlpha(0, 0);
    if (UIPopup* dialog = popup.get()) dialog->Dismiss();
}

}  // namespace quarn::game
