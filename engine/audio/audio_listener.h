#pragma once
// The ears of the scene, usually on the main camera: spatial sources are heard from here.
#include "engine/core/component.h"
#include "engine/core/roster.h"

namespace quarn {

class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    RosterSlot rosterSlot;  // kept by the audio device
};

}  // namespace quarn
