#pragma once
// The menu scene's page, dialog and drawer manager: one page shown at a time with a fade, a back
// stack of pages left behind, the dialog with its dimming panel, the drawer, and the P and S
// shortcuts to the weapon store. Lives and dies with the menu scene.
#include "game/menus/ui_types.h"
#include "game/state/singleton.h"

#include <map>
#include <string>
#include <vector>

namespace quarn::game {

class FadeInOut;
class UIDrawer;
class UIPopup;
class UIScreen;

class UIManager : public Singleton<UIManager> {
public:
    std::map<UIScreenType, Ref<UIScreen>> screenRefs;
    Ref<UIDrawer> drawer;
    Ref<UIPopup> popup;
    Ref<UIScreen> activeScreen;
    std::vector<UIScreenType> historyStack;  // top at the back
    Ref<FadeInOut> fade;
    bool dra = false;

    // Replaces the singleton's registration: found in the scene, never kept across loads.
    void awake() override;
    // Shows the notice a fight left for the menu, if one waits.
    void start() override;
    void update() override;
    void onDestroy() override;

    void GoToScreen(UIScreenType type);
    void GoBack();
    void ShowScreen(UIScreenType type);
    void HideScreen(UIScreenType type);
    void OpenDrawer();
    void DismissDrawer();
    void ShowPopup(UIPopupType type, const std::string& title, const std::string& description,
                   const PopupButtons& buttonparams);
    void ShowPopup(PopupInEffects effect, UIPopupType type, const std::string& title,
                   const std::string& description, const PopupButtons& buttonparams);
    void DismissPopup();

    // Scene-callable forms of the page changes, by page type.
    void GoToScreenNumber(int type) { GoToScreen(static_cast<UIScreenType>(type)); }

private:
    void collectChildren();
    void openWeaponStore(int slot);
    // A text field has the focus: keys are typing, not shortcuts.
    bool typing() const;
};

}  // namespace quarn::game
