#include "kits/minimap/map_ground.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "kits/minimap/map_grounds.h"

namespace quarn::minimap {

namespace {
const bool registered = [] {
    reflectComponent<MapGround>("MapGround");
    return true;
}();
}  // namespace

// At start every object that came to life with the level has been created, terrains included.
void MapGround::start() { repaint(); }

void MapGround::repaint() {
    image_ = paintGround(gatherGround(gameObject()), style);
    if (painted())
        world().log().info("ground map of '{}': {} x {} pixels of {:.2f} m", gameObject().name, image_.texture->width,
                           image_.texture->height, image_.metresPerPixel);
}

void MapGround::onEnable() { MapGrounds::of(world()).add(*this); }

void MapGround::onDisable() {
    if (MapGrounds* grounds = world().service<MapGrounds>()) grounds->remove(*this);
}

}  // namespace quarn::minimap
