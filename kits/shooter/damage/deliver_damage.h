#pragma once
// The one way a hurt reaches what it struck, whatever dealt it.
#include "kits/shooter/damage/damage_info.h"

#include <vector>

namespace quarn::shooter {

// Every receiver on the struck object takes the hurt; a character's collider that carries none of
// its own (a limb, say) hands it to the character above it. Nothing else happens: pushing the
// struck body, effects and sounds stay with whoever dealt the hurt.
void deliverDamage(GameObject& struck, const DamageInfo& damage);

// The receivers a hurt on this object reaches, in the order they take it.
std::vector<DamageReceiver*> receiversOf(GameObject& struck);

}  // namespace quarn::shooter
