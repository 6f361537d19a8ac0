#pragma once
// Paying a price in cash (Dollars) or gold (Gold): a balance equal to the price is enough.
#include "game/state/game_keys.h"
#include "game/store/weapon_types.h"

namespace quarn::game {

GameKey currencyKey(PurchaseType type);
int balance(PurchaseType type);
// Spends the price and returns true, or changes nothing and returns false when the balance is short.
bool trySpend(PurchaseType type, int price);

}  // namespace quarn::game
