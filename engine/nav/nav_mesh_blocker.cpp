/*
 * Registers the blocker's center and size for reflection under their names, from an initializer
 * run at program start.
 */
#include "engine/nav/nav_mesh_blocker.h"

#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<NavMeshBlocker>("NavMeshBlocker")
        .field("center", &NavMeshBlocker::center)
        .field("size", &NavMeshBlocker::size);
    return true;
}();
}  // namespace

}  // namespace quarn
