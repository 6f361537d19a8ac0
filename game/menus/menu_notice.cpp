/*
 * Holds at most one notice per world, in a slot created on first use: posting again replaces an
 * unread notice, and taking one leaves the slot empty.
 */
#include "game/menus/menu_notice.h"

#include "engine/core/world.h"

#include <utility>

namespace quarn::game {

namespace {
struct WaitingNotice {
    std::optional<MenuNotice> notice;
};

std::optional<MenuNotice>& waiting(World& world) {
    auto* existing = world.service<WaitingNotice>();
    return (existing ? *existing : world.addService<WaitingNotice>()).notice;
}
}  // namespace

void postMenuNotice(World& world, MenuNotice notice) { waiting(world) = std::move(notice); }

std::optional<MenuNotice> takeMenuNotice(World& world) { return std::exchange(waiting(world), std::nullopt); }

}  // namespace quarn::game
