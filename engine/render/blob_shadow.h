#pragma once
// A soft dark disc on the ground under a body or vehicle, drawn at quality levels without a real
// shadow map. The disc lies flat at the object's position lifted by `height` (feet or wheels stand
// at the origin of the bodies and vehicles that carry one).
#include "engine/core/component.h"
#include "engine/core/roster.h"

namespace quarn {

class BlobShadow : public Component {
public:
    float radius = 0.6f;
    float darkness = 0.45f;  // alpha at the centre
    float height = 0.03f;

    void onEnable() override;
    void onDisable() override;

    RosterSlot rosterSlot;  // kept by the renderer
};

}  // namespace quarn
