#pragma once
// Who set an explosive off: the last fighter whose hurt it took (a shot, a blow, another blast they
// caused). Its blast is then theirs, so the deaths it causes are credited to them and not to the
// barrel or the car that went off.
#include "engine/core/ref.h"
#include "kits/shooter/damage/damage_info.h"
#include "kits/shooter/world/blast.h"

namespace quarn::shooter {

class BlastBlame {
public:
    // Hurts that no fighter dealt (a crash, the zone) leave the blame where it was.
    void note(const DamageInfo& hurt);
    // The blast goes off in the name of whoever is blamed, if anyone is.
    Blast& passOn(Blast& blast) const;

private:
    Ref<Transform> attacker_;
    bool byPlayer_ = false;
};

}  // namespace quarn::shooter
