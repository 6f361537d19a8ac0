#pragma once
// A message the fight leaves for the menu to show once on its arrival (the campaign's end, say).
// Kept for the process, so it survives the scene load between them.
#include <optional>
#include <string>

namespace quarn::game {

struct MenuNotice {
    std::string title;
    std::string text;
};

void postMenuNotice(MenuNotice notice);
// The waiting notice, which is then gone; none when nothing waits.
std::optional<MenuNotice> takeMenuNotice();

}  // namespace quarn::game
