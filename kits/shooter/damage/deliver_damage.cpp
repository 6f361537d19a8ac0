/*
 * The receivers are gathered into a list before the first one is called, so one receiver's
 * reaction cannot change who else takes the same hurt.
 */
#include "kits/shooter/damage/deliver_damage.h"

#include "kits/shooter/layers_and_tags.h"

namespace quarn::shooter {

std::vector<DamageReceiver*> receiversOf(GameObject& struck) {
    std::vector<DamageReceiver*> found = struck.getComponents<DamageReceiver>();
    if (found.empty() && struck.layer == layers::Characters)
        if (auto* above = struck.getComponentInParent<DamageReceiver>()) found.push_back(above);
    return found;
}

void deliverDamage(GameObject& struck, const DamageInfo& damage) {
    for (DamageReceiver* receiver : receiversOf(struck)) receiver->ApplyDamage(damage);
}

}  // namespace quarn::shooter
