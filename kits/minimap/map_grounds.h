#pragma once
// The world's ground maps: a level (or the island) has the map of the ground under its root painted
// once, when it comes to life, and the maps show the latest one whose root is still active. An entry
// lives no longer than its root, so a map never outlasts the scene it shows. One per world, made on
// first use.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "kits/minimap/ground_image.h"

#include <list>

namespace quarn {
class World;
}

namespace quarn::minimap {

class MapGrounds {
public:
    static MapGrounds& of(World& world);

    // Paints the ground under the root as it stands now; the picture stays until the root is gone.
    const GroundImage& paint(GameObject& root, const GroundStyle& style = {});
    // The latest painted ground whose root is still active; null when there is none.
    const GroundImage* current() const;

private:
    struct Entry {
        Ref<GameObject> root;
        GroundImage image;
    };
    std::list<Entry> entries_;  // a picture stays where it is while others come and go
};

}  // namespace quarn::minimap
