#pragma once
// Put on one object of a scene, it builds the world's navigation mesh from the scene's static
// geometry as the scene starts (or reads the mesh cached for the same geometry), with its settings,
// and drops it again when it is destroyed with its scene.
#include "engine/core/component.h"
#include "engine/nav/nav_mesh_settings.h"

#include <optional>

namespace quarn {

class NavMeshBuilder : public Component {
public:
    NavMeshSettings settings;
    // Runs after every object of the scene was created, so the ground generated at creation is in.
    void start() override;
    // Takes its mesh along when it goes, unless a newer one has replaced it.
    void onDestroy() override;

private:
    std::optional<int> built_;
};

}  // namespace quarn
