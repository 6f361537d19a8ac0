#pragma once
// The safe zone's wall as the players see it: an open tube of the zone's size, drawn from outside
// and from inside, in upright stripes of two strengths that fade out towards its top. It gives the
// world's mesh library the tube its object's renderer draws, and turns its object about the upright
// axis so that the stripes drift along the wall at the same pace whatever the zone's size: the wall
// reads as a moving thing, seen from afar.
#include "engine/core/component.h"
#include "engine/render/mesh_data.h"

#include <string_view>

namespace quarn::game {

class SafeZoneWall : public Component {
public:
    static constexpr std::string_view kMeshName = "safe_zone_wall";
    int segments = 96;   // around the tube; the wall is seen from close by
    float drift = 1.5f;  // metres a second the stripes move along the wall

    void awake() override;
    void update() override;
};

// A tube of radius 0.5 from y 0 to 1, both faces of every quad, in stripes of two strengths around
// it, strongest at its foot and fading towards the top.
MeshData safeZoneWallMesh(int segments);

}  // namespace quarn::game
