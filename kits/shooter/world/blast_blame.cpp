/*
 * Remembers the latest hurt that names an attacker or the player and stamps both values onto a
 * blast.
 */
#include "kits/shooter/world/blast_blame.h"

namespace quarn::shooter {

void BlastBlame::note(const DamageInfo& hurt) {
    if (!hurt.attacker && !hurt.byPlayer) return;
    attacker_ = hurt.attacker;
    byPlayer_ = hurt.byPlayer;
}

Blast& BlastBlame::passOn(Blast& blast) const {
    blast.attacker = attacker_.get();
    blast.byPlayer = byPlayer_;
    return blast;
}

}  // namespace quarn::shooter
