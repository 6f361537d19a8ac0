// The HUD's two weapon panels: picture, name and rounds of the primary and secondary slots.
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/quarn_manager.h"
#include "game/hud/in_game_ui_manager.h"

namespace quarn::game {

namespace {

// Fills one panel, with each widget optional. An unarmed slot only hides its panel and leaves the
// old texts and picture in place, to be overwritten when the slot is armed again.
void showSlot(const WeaponReadout& slot, const Ref<GameObject>& dialog, const Ref<Image>& image, const Ref<Text>& name,
              const Ref<Text>& ammo) {
    const bool armed = slot.weapon != WeaponName::Unarmed;
    if (GameObject* panel = dialog.get()) panel->setActive(armed);
    if (!armed) return;
    if (Text* t = name.get()) t->text = slot.name;
    if (Image* i = image.get()) {
        i->sprite = slot.picture;
        i->setEnabled(!slot.picture.empty());  // a weapon without a picture shows no blank box
    }
    // Seven rounds left in a clip of 30 read "7 / 30".
    if (Text* t = ammo.get()) t->text = std::to_string(slot.roundsLeft) + " / " + std::to_string(slot.roundsPerClip);
}

}  // namespace

// Copies both readouts into the HUD's fields before drawing them. The weapon fields are more than
// a display copy: SwitchWeapon later reads them to know what each slot holds.
void InGameUiManager::showWeapons(const WeaponReadout& primary, const WeaponReadout& secondary) {
    primaryWeapon = primary.weapon;
    primaryWeaponName = primary.name;
    currentPrimary = primary.picture;
    primaryWeaponTotal = primary.roundsPerClip;
    primaryWeaponRemaining = primary.roundsLeft;
    secondryWeapon = secondary.weapon;
    secondryWeaponName = secondary.name;
    currentSecondry = secondary.picture;
    SecondryWeaponTotal = secondary.roundsPerClip;
    SecondryWeaponRemaining = secondary.roundsLeft;
    showSlot(primary, PrimaryWeaponDialog, PrimaryWeaponImage, PrimaryWeaponName, PrimaryAmmo);
    showSlot(secondary, SecondryWeaponDialog, SecondryWeaponImage, SecondryWeaponName, SecondryAmmo);
}

// Without the bridge the panels keep what they last showed.
void InGameUiManager::UpdateAmmo() {
    QuarnManager* bridge = QuarnManager::Instance.get();
    if (!bridge) return;
    // The bridge fills this through a reference, and it starts fresh on each call so nothing
    // carries over from the last frame.
    AmmoDetails d;
    bridge->GetAmmoDetails(d);
    showWeapons(d.primary, d.secondary);
}

// Slot 0 is the primary and any other number the secondary. The weapon asked for is the one last
// shown, which is Unarmed until showWeapons has run.
void InGameUiManager::SwitchWeapon(int slot) {
    if (QuarnManager* bridge = QuarnManager::Instance.get()) bridge->SwitchWeapon(slot == 0 ? primaryWeapon : secondryWeapon);
}

}  // namespace quarn::game
