#include "game/store/weapon_silhouettes.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <set>

namespace quarn::game {
namespace {

// Every weapon of the catalogue has a model, so every one gets an icon that fills its cell from
// margin to margin along its longer side and leaves the border clear.
TEST(WeaponSilhouettes, EveryCatalogueWeaponGetsAnIconFittedToItsCell) {
    World world;
    std::set<std::string> names;
    for (const auto& sprite : weaponSilhouetteSprites(world)) {
        names.insert(sprite.name);
        const int n = sprite.size;
        const auto coverage = sprite_shapes::rasterize(n, sprite.field);
        int left = n, right = -1, top = n, bottom = -1;
        for (int row = 0; row < n; ++row)
            for (int x = 0; x < n; ++x)
                if (coverage[std::size_t(row) * n + x] > 127) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, row), bottom = std::max(bottom, row);
                }
        ASSERT_GE(right, 0) << sprite.name << " is empty";
        EXPECT_GE(std::max(right - left, bottom - top), n - 10) << sprite.name;
        EXPECT_GE(std::min(left, top), 1) << sprite.name;
        EXPECT_LE(std::max(right, bottom), n - 2) << sprite.name;
    }
    const std::set<std::string> expected = {"weapon_Knife", "weapon_M1911", "weapon_Shotgun", "weapon_MP5",
                                            "weapon_AK47", "weapon_M4", "weapon_Sniper", "weapon_Katana",
                                            "weapon_Bow", "weapon_Shield", "weapon_Grenade"};
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(world.log().contains("model weapon_")) << "a weapon model failed to load";
}

}  // namespace
}  // namespace quarn::game
