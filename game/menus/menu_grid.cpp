/*
 * Places a panel's active children as a grid, again at each update, so buttons that are added or
 * hidden need not announce it. arrange collects the cells first, because the row width depends on
 * their number, and then positions them.
 */
#include "game/menus/menu_grid.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<MenuGrid>("MenuGrid")
        .field("cellSize", &MenuGrid::cellSize)
        .field("spacing", &MenuGrid::spacing)
        .field("columns", &MenuGrid::columns);
    return true;
}();
}  // namespace

void MenuGrid::update() { arrange(); }

void MenuGrid::arrange() {
    // At least one column, since perRow is a divisor below.
    const int perRow = std::max(1, columns);
    int index = 0;
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* rect = child->gameObject().getComponent<RectTransform>()) cells.push_back(rect);
    const int used = std::min(perRow, static_cast<int>(cells.size()));
    // Three cells of 120 with gaps of 24 make 3 * 120 + 2 * 24 = 408, so the row begins at x =
    // -204. A shorter last row begins at the same left edge.
    const float rowWidth = used * cellSize.x + std::max(0, used - 1) * spacing.x;
    for (RectTransform* rect : cells) {
        const int column = index % perRow, row = index / perRow;
        // Anchored to the panel's top centre with the pivot at the cell's top left, so x counts
        // from the middle and rows go down as negative y.
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->pivot = {0, 1};
        rect->sizeDelta = cellSize;
        rect->anchoredPosition = {-rowWidth / 2 + column * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y)};
        ++index;
    }
}

}  // namespace quarn::game
