#pragma once
// The menu's pages and dialogs: page types, dialog types, the sides a dialog slides in from, and the
// buttons a dialog is opened with (label and action, in button order).
#include "engine/core/ref.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quarn {
class Button;
}

namespace quarn::game {

enum class UIScreenType : int {
    MainScreen = 0,
    EquipmentScreen = 1,
    WeaponSelectionScreen = 2,
    SettingScreen = 4,
    ProfileScreen = 5,
    LoadingScreen = 6,
    GameTypeSelection = 7,
    LevelSelectionStory = 8,
    LevelSelectionClassic = 9,
    ModeSelection = 10,
};

// Every page type, in declared order.
inline constexpr UIScreenType kScreenTypes[] = {
    UIScreenType::MainScreen,          UIScreenType::EquipmentScreen,    UIScreenType::WeaponSelectionScreen,
    UIScreenType::SettingScreen,       UIScreenType::ProfileScreen,      UIScreenType::LoadingScreen,
    UIScreenType::GameTypeSelection,   UIScreenType::LevelSelectionStory, UIScreenType::LevelSelectionClassic,
    UIScreenType::ModeSelection,
};

enum class UIPopupType : int { OneButtonPopup = 0, TwoButtonPopup = 1, ThreeButtonPopup = 2, LoadingPopup = 3 };

enum class PopupInEffects : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

using PopupButton = std::pair<std::string, std::function<void()>>;
using PopupButtons = std::vector<PopupButton>;

// A button on a page or in the drawer that opens a page.
struct NavigationPair {
    Ref<Button> button;
    UIScreenType screen = UIScreenType::MainScreen;
};

std::string screenTypeName(UIScreenType type);

}  // namespace quarn::game
