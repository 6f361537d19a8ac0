/*
 * Registers the purchase currencies with reflection by name and gives the same names as text,
 * answering Cash for a value other than Gold.
 */
#include "game/store/weapon_types.h"

#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectEnum<PurchaseType>("PurchaseType", {{"Cash", PurchaseType::Cash}, {"Gold", PurchaseType::Gold}});
    return true;
}();
}  // namespace

std::string_view purchaseTypeText(PurchaseType type) { return type == PurchaseType::Gold ? "Gold" : "Cash"; }

}  // namespace quarn::game
