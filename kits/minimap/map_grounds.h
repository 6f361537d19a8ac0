#pragma once
// The world's enabled ground maps; the one enabled last that has been painted is the one shown.
#include "kits/minimap/map_ground.h"
#include "kits/minimap/map_registry.h"

namespace quarn::minimap {

using MapGrounds = MapRegistry<MapGround>;

// The picture the world's maps show, or null when no enabled ground has been painted.
inline const GroundImage* currentGround(World& world) {
    const MapGrounds* grounds = world.service<MapGrounds>();
    if (!grounds) return nullptr;
    for (auto it = grounds->all().rbegin(); it != grounds->all().rend(); ++it)
        if (const MapGround* g = it->get(); g && g->painted()) return &g->image();
    return nullptr;
}

}  // namespace quarn::minimap
