#pragma once
// The weapons a fighter holds, on the object that carries them (beside the player's view, or on a
// brain's fighter itself): a primary, a secondary and the one in hand, switched with a short
// lower-and-raise. The weapons are its child
// objects; only the one in hand is active. The grenade is thrown from any weapon.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "kits/shooter/weapons/weapon_name.h"

#include <vector>

namespace quarn::shooter {

class Weapon;
class WeaponEffects;
class FighterCommand;

class WeaponInventory : public Component {
public:
    Ref<GameObject> player;  // the object with the player's body and controls
    Ref<Weapon> primary, secondary, current;
    float lowerTime = 0.15f, raiseTime = 0.2f;
    float lowerDistance = 0.35f;  // metres the weapon drops out of view while switching
    Ref<WeaponEffects> drawer;    // who draws its shots' tracers and impacts; empty: its own

    Weapon* weapon(GunType slot) const;
    // A weapon on the rig by name, carried or not.
    Weapon* find(WeaponName name) const;
    std::vector<Weapon*> weapons() const;
    // Fills the slots with the carried weapons of these names and takes the primary in hand.
    void equip(WeaponName primaryName, WeaponName secondaryName);
    // Starts switching to a carried weapon; false when it is not carried or already in hand.
    bool switchTo(WeaponName name);
    bool switching() const { return switching_; }
    // Throws one of the rig's grenades, if any are left (the grenade weapon's fire does this).
    bool throwGrenade();

    // The rig that belongs to this player object, if any.
    static WeaponInventory* of(const GameObject& player);

    FighterCommand* controls() const;
    WeaponEffects* effects() const;

    void start() override;
    void update() override;

private:
    Routine switchRoutine(Ref<Weapon> from, Ref<Weapon> to);
    void show(Weapon* shown);
    bool switching_ = false;
    bool grenadeWasHeld_ = false;
};

}  // namespace quarn::shooter
