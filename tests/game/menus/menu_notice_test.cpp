/*
 * Checks that a notice posted before the menu is built appears in its popup once the menu runs,
 * and is used up by that.
 */
#include "game/menus/menu_notice.h"
#include "tests/game/menus/menu_fixture.h"

namespace quarn::game::testing {
namespace {

class MenuNoticeTest : public MenuFixture {};

TEST_F(MenuNoticeTest, TheMenuShowsTheNoticeAFightLeftOnceOnArrival) {
    postMenuNotice(world, {"Campaign complete", "Every mission is cleared."});
    buildStandardMenu();
    run(0.5);
    EXPECT_TRUE(popupComponent->isVisible());
    EXPECT_EQ(text(popupComponent->title), "Campaign complete");
    EXPECT_EQ(text(popupComponent->description), "Every mission is cleared.");
    // Empty because the menu has already taken the notice.
    EXPECT_FALSE(takeMenuNotice(world).has_value());
}

}  // namespace
}  // namespace quarn::game::testing
