#pragma once
// Draws one mesh of the world's mesh library, by name, at its object's transform in a material
// (flat shaded unless unlit) and an optional texture.
#include "engine/core/component.h"
#include "engine/core/roster.h"
#include "engine/render/culling_grid.h"
#include "engine/render/material.h"
#include "engine/render/mesh_library.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>

namespace quarn {

class MeshRenderer : public Component, public Material {
public:
    std::string mesh = "box";                 // a name in the mesh library
    std::shared_ptr<const Texture> texture;   // multiplies the colour; none: plain colour

    const Material& material() const { return *this; }
    void setMaterial(const Material& material) { static_cast<Material&>(*this) = material; }

    // The library's id for `mesh`, looked up again when the name changes; invalid while no mesh
    // has that name (the renderer then draws nothing and says so once).
    MeshId meshId(const MeshLibrary& library);

    void onEnable() override;
    void onDisable() override;

    RosterSlot rosterSlot;  // kept by the renderer
    GridSlot gridSlot;      // kept by the renderer's grid

private:
    std::string resolvedName_;
    MeshId resolved_;
    bool reportedMissing_ = false;
};

}  // namespace quarn
