#pragma once
// Fewer vertices for meshes drawn without a texture whose faces are flat. The renderer lights and
// colours each face from its last corner only, so faces that meet can share their corners, and
// only the last corner of each must carry the face's normal and colour.
#include "engine/render/mesh_data.h"

namespace quarn {

// Draws the same picture as the mesh given with about two vertices per corner of a grid and under
// half a box's usual count. Texture coordinates are not kept.
MeshData sharedFlatCorners(const MeshData& mesh);

}  // namespace quarn
