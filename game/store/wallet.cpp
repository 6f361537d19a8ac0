/*
 * Ties each purchase type to one stored balance, which trySpend() checks before it takes the
 * price.
 */
#include "game/store/wallet.h"

#include "game/state/game_configuration.h"

namespace quarn::game {

GameKey currencyKey(PurchaseType type) { return type == PurchaseType::Gold ? GameKey::Gold : GameKey::Dollars; }

int balance(PurchaseType type) { return GameConfiguration::GetIntegerGameKeyValue(currencyKey(type)); }

bool trySpend(PurchaseType type, int price) {
    // With a price of 100, a balance of 100 passes and 99 fails.
    if (balance(type) < price) return false;
    GameConfiguration::SetVariableIntegerGameKeyValue(currencyKey(type), -price);
    return true;
}

}  // namespace quarn::game
