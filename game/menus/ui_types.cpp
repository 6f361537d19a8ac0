/*
 * Registers the menu's enums and its button-to-page record with the reflection system, and turns a
 * page type into readable text from that same registration. The name table therefore serves both
 * purposes, and a page type missing from it has no name here.
 */
#include "game/menus/ui_types.h"

#include "engine/scene/reflection.h"
#include "engine/ui/button.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    // A new page type has to be added in three places: the enum, kScreenTypes and this table. The
    // numbers come from the enum and are not consecutive, since 3 is not used.
    reflectEnum<UIScreenType>("UIScreenType", {{"MainScreen", UIScreenType::MainScreen},
                                               {"EquipmentScreen", UIScreenType::EquipmentScreen},
                                               {"WeaponSelectionScreen", UIScreenType::WeaponSelectionScreen},
                                               {"SettingScreen", UIScreenType::SettingScreen},
                                               {"ProfileScreen", UIScreenType::ProfileScreen},
                                               {"LoadingScreen", UIScreenType::LoadingScreen},
                                               {"GameTypeSelection", UIScreenType::GameTypeSelection},
                                               {"LevelSelectionStory", UIScreenType::LevelSelectionStory},
                                               {"LevelSelectionClassic", UIScreenType::LevelSelectionClassic},
                                               {"ModeSelection", UIScreenType::ModeSelection}});
    reflectEnum<UIPopupType>("UIPopupType", {{"OneButtonPopup", UIPopupType::OneButtonPopup},
                                             {"TwoButtonPopup", UIPopupType::TwoButtonPopup},
                                             {"ThreeButtonPopup", UIPopupType::ThreeButtonPopup},
                                             {"LoadingPopup", UIPopupType::LoadingPopup}});
    reflectEnum<PopupInEffects>("PopupInEffects", {{"Left", PopupInEffects::Left},
                                                   {"Right", PopupInEffects::Right},
                                                   {"Top", PopupInEffects::Top},
                                                   {"Bottom", PopupInEffects::Bottom}});
    // A plain struct rather than a component; UIScreen's ButtonToScreenList is made of these
    // records.
    reflectRecord<NavigationPair>("NavigationPair")
        .field("button", &NavigationPair::button)
        .field("screen", &NavigationPair::screen);
    return true;
}();
}  // namespace

// An unregistered value comes back as its number instead of failing: SettingScreen gives
// "SettingScreen", while a value of 3 cast to the type gives "3".
std::string screenTypeName(UIScreenType type) {
    const std::string* name = enumDescriptor<UIScreenType>().nameOf(static_cast<int>(type));
    return name ? *name : std::to_string(static_cast<int>(type));
}

}  // namespace quarn::game
