#pragma once
// The safe zone's wall as the players see it: an open tube of the zone's size, drawn from outside
// and from inside, fading out towards its top. It gives the world's mesh library the tube its
// object's renderer draws.
#include "engine/core/component.h"
#include "engine/render/mesh_data.h"

#include <string_view>

namespace quarn::game {

class ZoneWall : public Component {
public:
    static constexpr std::string_view kMeshName = "zone_wall";
    int segments = 96;  // around the tube; the wall is seen from close by

    void awake() override;
};

// A tube of radius 0.5 from y 0 to 1, both faces of every quad, opaque at the foot and fading towards the top.
MeshData zoneWallMesh(int segments);

}  // namespace quarn::game
