#pragma once
// Lays the children of a panel out in rows of equal cells, centred across the panel's width: the
// level lists, whose buttons are created at run time.
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace quarn::game {

class MenuGrid : public Component {
public:
    glm::vec2 cellSize{120, 120};
    glm::vec2 spacing{24, 24};
    int columns = 5;

    void update() override;
    // Places the cells now, for a panel whose buttons must be where they are drawn this very frame.
    void arrange();
};

}  // namespace quarn::game
