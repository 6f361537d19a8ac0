#pragma once
// The weapon catalogue as the store's components read it, with its error reported once per run:
// several components read the same file, and one broken file is one message.
#include "game/store/weapon_catalogue.h"

#include <string>

namespace quarn {
class World;
}

namespace quarn::game {

// The file a component names (empty: the game's own), read anew; a refused file logs its error
// unless this world has logged the same one before.
WeaponCatalogue readCatalogueReportingOnce(World& world, const std::string& catalogueFile);

}  // namespace quarn::game
