#pragma once
// A message the fight leaves for the menu to show once on its arrival (the campaign's end, say).
// Kept by the world, so it survives the scene load between them.
#include <optional>
#include <string>

namespace quarn {
class World;
}

namespace quarn::game {

struct MenuNotice {
    std::string title;
    std::string text;
};

void postMenuNotice(World& world, MenuNotice notice);
// The waiting notice, which is then gone; none when nothing waits.
std::optional<MenuNotice> takeMenuNotice(World& world);

}  // namespace quarn::game
