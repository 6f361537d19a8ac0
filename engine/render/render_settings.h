#pragma once
// A scene's ambient light and fog, one per scene; a scene without one is drawn with these defaults.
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

    void onEnable() override;
    void onDisable() override;

    RosterSlot rosterSlot;  // kept by the renderer
};

}  // namespace quarn
