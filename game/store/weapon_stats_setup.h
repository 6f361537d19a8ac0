#pragma once
// Placed in the start-up scene: writes the owned flags and the three stat keys of every weapon the
// store shows, so a first fight never loads zeros whichever menu pages the player opened.
#include "engine/core/component.h"

#include <string>

namespace quarn::game {

struct WeaponAttributes;
struct WeaponCategory;

class WeaponStatsSetup : public Component {
public:
    std::string catalogueFile;  // empty: the game's own catalogue

    void awake() override;
};

// The owned flag as a tile sets it: 0 when missing, 1 for a weapon that needs no purchase.
void initOwnedKey(const WeaponAttributes& weapon);
// Owned flags and stat keys of every available weapon.
void prepareWeaponKeys(std::vector<WeaponCategory>& catalogue);

}  // namespace quarn::game
