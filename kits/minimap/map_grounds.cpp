/*
 * Keeps at most one ground picture per root, ordered by when it was painted: paint() drops
 * outdated entries and appends the new one, and current() searches from the end.
 */
#include "kits/minimap/map_grounds.h"

#include "engine/core/world.h"

#include <algorithm>

namespace quarn::minimap {

MapGrounds& MapGrounds::of(World& world) {
    if (auto* existing = world.service<MapGrounds>()) return *existing;
    return world.addService<MapGrounds>();
}

const GroundImage& MapGrounds::paint(GameObject& root, const GroundStyle& style) {
    // The pictures of levels already gone go first: they are never shown again.
    std::erase_if(entries_, [&](const Entry& e) { return !e.root || e.root.get() == &root; });
    Entry& entry = entries_.emplace_back(Entry{&root, paintGround(gatherGround(root), style)});
    if (const UiTexture* t = entry.image.texture.get())
        root.world().log().info("ground map of '{}': {} x {} pixels of {:.2f} m", root.name, t->width, t->height,
                                entry.image.metresPerPixel);
    // This reference holds until the same root is painted again or a later paint finds the root
    // gone.
    return entry.image;
}

const GroundImage* MapGrounds::current() const {
    // Switching off the newest level brings the picture of an older, still active one back.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (const GameObject* root = it->root.get(); root && root->activeInHierarchy() && it->image.texture) return &it->image;
    return nullptr;
}

}  // namespace quarn::minimap
