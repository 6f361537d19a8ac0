#pragma once
// Sits on the root of a level (or the island) and paints the map of the ground below it once, when
// the level has come to life; the minimaps of its world show the latest such map that is enabled.
// It lives and dies with its level, so a map never outlasts the scene it shows.
#include "engine/core/component.h"
#include "kits/minimap/ground_image.h"

namespace quarn::minimap {

class MapGround : public Component {
public:
    GroundStyle style;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    // Empty until the first start.
    const GroundImage& image() const { return image_; }
    bool painted() const { return image_.texture != nullptr; }
    // Paints the map again from the scenery as it stands now.
    void repaint();

private:
    GroundImage image_;
};

}  // namespace quarn::minimap
