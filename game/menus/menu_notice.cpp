/*
 * Holds at most one pending notice in a function-local static: posting again replaces the earlier
 * one, and taking it empties the slot.
 */
#include "game/menus/menu_notice.h"

#include <utility>

namespace quarn::game {

namespace {
std::optional<MenuNotice>& waiting() {
    static std::optional<MenuNotice> notice;
    return notice;
}
}  // namespace

void postMenuNotice(MenuNotice notice) { waiting() = std::move(notice); }

std::optional<MenuNotice> takeMenuNotice() { return std::exchange(waiting(), std::nullopt); }

}  // namespace quarn::game
