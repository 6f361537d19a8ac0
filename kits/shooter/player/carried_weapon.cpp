/*
 * Compares the model of the active weapon with the one last shown, and rebuilds the copy in the
 * body's socket only when they differ or the copy has gone. shownModel_ and shown_ carry that
 * outcome from frame to frame.
 */
#include "kits/shooter/player/carried_weapon.h"

#include "engine/core/world.h"
#include "engine/model/model_renderer.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<CarriedWeapon>("CarriedWeapon").field("socket", &CarriedWeapon::socket);
    return true;
}();
}  // namespace

void CarriedWeapon::lateUpdate() {
    const std::string wanted = modelInHand();
    // The second test catches a copy that was destroyed from elsewhere. When show() finds no
    // socket it leaves the name empty, so the first test tries again on the next frame.
    if (wanted != shownModel_ || (!wanted.empty() && !shown_)) show(wanted);
}

std::string CarriedWeapon::modelInHand() {
    FPSPlayer* player = gameObject().getComponentInParent<FPSPlayer>();
    const WeaponInventory* rig = player ? WeaponInventory::of(player->gameObject()) : nullptr;
    Weapon* weapon = rig ? rig->current.get() : nullptr;
    if (!weapon || !weapon->gameObject().activeSelf()) return {};
    const ModelRenderer* model = weapon->gameObject().getComponentInChildren<ModelRenderer>(true);
    return model ? model->model : std::string();
}

void CarriedWeapon::show(const std::string& model) {
    if (GameObject* old = shown_.get()) world().destroy(*old);
    shown_.reset();
    shownModel_.clear();
    const ModelRenderer* body = gameObject().getComponent<ModelRenderer>();
    Transform* hand = body ? body->socket(socket) : nullptr;
    if (model.empty() || !hand) return;
    GameObject& carried = world().createObject(model, hand, false);
    carried.layer = gameObject().layer;  // seen only where the body is: over the shoulder
    carried.addComponent<ModelRenderer>().model = model;
    // Switched on last, once its layer and model are set.
    carried.setActive(true);
    shown_ = &carried;
    shownModel_ = model;
}

}  // namespace quarn::shooter
