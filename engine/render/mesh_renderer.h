#pragma once
// Draws one procedural mesh at its object's transform, flat shaded in a colour and an optional texture.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/mesh_kind.h"
#include "engine/core/roster.h"
#include "engine/render/texture.h"

#include <memory>

namespace quarn {

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    Color color;                              // multiplies the texture; alpha below 1 blends
    std::shared_ptr<const Texture> texture;   // none: plain colour

    void onEnable() override;
    void onDisable() override;

    RosterSlot rosterSlot;  // kept by the renderer
};

}  // namespace quarn
