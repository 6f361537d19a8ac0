#pragma once
// The equipment page: the two equipped weapons (names, icons, the primary's 3D model) and two
// buttons that open the weapon store on the slot's category to change it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/state/world_instance.h"

#include <vector>

namespace quarn {
class Image;
class Text;
}  // namespace quarn

namespace quarn::game {

class WeaponItem;

class EquipmentScreen : public Component {
public:
    static inline WorldInstance<EquipmentScreen> instance;

    Ref<Text> txt_PrimaryWeapon, txt_SecondaryWeapon;
    Ref<Image> img_PrimaryWeapon, img_SecondaryWeapon;
    std::vector<Ref<GameObject>> guns;  // one model per weapon, by the record's weaponIndex
    std::vector<Ref<WeaponItem>> weapons;  // every store tile, in the store's creation order

    void awake() override;
    void setWeapon(WeaponItem& item);
    // Refreshes both slots from the equipped-weapon keys; the page's OnShow calls it.
    void show();
    // 1: change the primary slot; anything else: the secondary.
    void openScreen(int i);

private:
    void hideModel(const WeaponItem& tile);
    bool awoken_ = false;
};

}  // namespace quarn::game
