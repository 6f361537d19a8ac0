#pragma once
// One weapon tile of the store's showcase: name, icon, price badge and selection highlight; a press
// shows the weapon in the store's detail area.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

#include <string>

namespace quarn {
class Button;
class Image;
class Text;
}  // namespace quarn

namespace quarn::game {

struct WeaponAttributes;
struct WeaponCategory;
class WeaponStoreManager;

class WeaponItem : public Component {
public:
    std::string weaponCategory;
    // The catalogue records, owned by the store that built this tile and living as long as it.
    WeaponAttributes* weaponAttributes = nullptr;
    WeaponCategory* category = nullptr;
    Ref<Text> txt_Name;
    Ref<Image> img_Weapon;
    Ref<GameObject> img_Selected;
    Ref<Button> btn_Weapon;
    Ref<Text> txt_WeaponPrice;
    Ref<Image> img_PriceIcon;
    Ref<WeaponStoreManager> myManager;
    Ref<GameObject> pnl_WeaponPrice;

    void awake() override;
    void Init(WeaponCategory& cate, WeaponAttributes& weapon, WeaponStoreManager& manager);
    void OnWeapon();
    void SetPricePanel(bool val);
    // The price badge's icon and amount.
    void ShowPrice(const std::string& currencySprite, int price);
};

}  // namespace quarn::game
