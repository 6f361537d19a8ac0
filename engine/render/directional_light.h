#pragma once
// The sun: light from infinitely far away shining along its object's forward (+z) direction.
// A scene has one; when several are enabled the renderer uses one of them.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/roster.h"

namespace quarn {

class DirectionalLight : public Component {
public:
    Color color;
    float intensity = 1;

    void onEnable() override;
    void onDisable() override;

    RosterSlot rosterSlot;  // kept by the renderer
};

}  // namespace quarn
