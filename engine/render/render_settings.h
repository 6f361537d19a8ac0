#pragma once
// A scene's ambient light, fog and sky, one per scene; a scene without one is drawn with these
// defaults. The sky fades from the horizon colour (the fog colour while fog is on, so distant
// ground melts into it) up to the zenith colour.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/roster.h"

namespace quarn {

class RenderSettings : public Component {
public:
    Color ambientLight{0.35f, 0.35f, 0.38f, 1};
    bool fog = false;
    Color fogColor{0.62f, 0.68f, 0.75f, 1};
    float fogStartDistance = 20;  // linear fog from here (metres from the camera) ...
    float fogEndDistance = 300;   // ... to full fog colour here
    Color skyColor{0.28f, 0.48f, 0.78f, 1};
    Color horizonColor{0.72f, 0.8f, 0.88f, 1};

    void onEnable() override;
    void onDisable() override;

    RosterSlot rosterSlot;  // kept by the renderer
};

}  // namespace quarn
