#pragma once
// How the navigation mesh is built: the agent it is made for, the voxel size Recast works at and the
// size of the square tiles the mesh is cut into.
namespace quarn {

struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;   // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.3f;        // horizontal voxel size
    float cellHeight = 0.1f;
    float minRegionArea = 8;      // cells; islands smaller than this square are dropped
    int tileSize = 128;           // cells along a tile's side; large levels become many tiles
    friend bool operator==(const NavMeshSettings&, const NavMeshSettings&) = default;
};

}  // namespace quarn
