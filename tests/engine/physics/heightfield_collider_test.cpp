/*
 * Checks that a height grid gives the same surface to rays, to heightAt() and to the navigation
 * input. A small grid with one tall corner serves throughout, because its heights reveal which
 * diagonal cuts a cell. The expected heights come from HeightGrid itself once a few of its values
 * have been checked by hand, and are then moved and scaled to where the ground was placed.
 */
#include "engine/nav/nav_geometry.h"
#include "engine/physics/heightfield_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace quarn {
namespace {

// 4 x 3 samples, 2 m apart, with one tall corner so that the two ways of cutting a cell differ.
HeightGrid smallGrid() {
    HeightGrid g;
    g.columns = 4;
    g.rows = 3;
    g.cellSize = 2;
    // Rows follow z and columns follow x, centred on the origin: x runs from -3 to 3 and z from -2
    // to 2. The 6 is column 1, row 1, at (-1, 0).
    g.heights = {0, 1, 2, 3,  //
                 0, 6, 1, 0,  //
                 -2, 0, 1, 4};
    return g;
}

class Heightfields : public testing::PhysicsFixture {
protected:
    GameObject& ground(glm::vec3 at, glm::vec3 scale = glm::vec3(1)) {
        // Created inactive so that the collider already has its grid and placement when it is
        // switched on.
        GameObject& o = world.createObject("ground", nullptr, false);
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        o.addComponent<HeightfieldCollider>().setGrid(smallGrid());
        o.setActive(true);
        return o;
    }
};

TEST_F(Heightfields, RaysDownHitTheGridsTriangles) {
    const HeightGrid g = smallGrid();
    EXPECT_FLOAT_EQ(g.heightAt(-3, -2), 0) << "a sample";
    EXPECT_FLOAT_EQ(g.heightAt(-1, 0), 6) << "the tall sample";
    // Across the cell (0..1, 0..1) the diagonal joins samples (1, 0) and (0, 1), both low: the
    // tall corner at (1, 1) only lifts the upper triangle.
    EXPECT_FLOAT_EQ(g.heightAt(-2.5f, -1.5f), 0.5f * 0 + 0.25f * 1 + 0.25f * 0);
    // The point is three quarters of the way across the cell in both directions: 6 - 1.5 - 1.25 =
    // 3.25.
    EXPECT_FLOAT_EQ(g.heightAt(-1.5f, -0.5f), 6 + 0.25f * (0 - 6) + 0.25f * (1 - 6));

    struct Case {
        const char* what;
        glm::vec3 at, scale;
    };
    const Case placements[] = {
        {"at the origin", {0, 0, 0}, glm::vec3(1)},
        {"moved", {30, -4, 12}, glm::vec3(1)},
        {"stretched", {-30, 2, 0}, {1.5f, 2, 0.5f}},
    };
    for (const Case& c : placements) {
        ground(c.at, c.scale);
        step();
        // The steps don't fit the 2 unit cells, so the rays land at varied places in both
        // triangles of a cell.
        for (float x = -2.9f; x < 3; x += 0.37f)
            for (float z = -1.9f; z < 2; z += 0.41f) {
                const glm::vec3 top = c.at + glm::vec3(x * c.scale.x, 50, z * c.scale.z);
                const auto hit = physics.raycast(top, {0, -1, 0}, 100);
                ASSERT_TRUE(hit) << c.what << " at " << x << ", " << z;
                EXPECT_NEAR(hit->point.y, c.at.y + c.scale.y * g.heightAt(x, z), 1e-3f) << c.what << " at " << x << ", " << z;
                // Uneven scaling tilts the normals, so they match the grid's own only at scale 1.
                if (c.scale == glm::vec3(1)) {
                    EXPECT_GT(glm::dot(hit->normal, g.normalAt(x, z)), 0.999f) << c.what;
                }
            }
        EXPECT_FALSE(physics.raycast(c.at + glm::vec3(3.5f * c.scale.x, 50, 0), {0, -1, 0}, 100)) << c.what << ": past the edge";
        // The next placement uses the same name, so this one has to be gone first.
        world.destroy(*world.find("ground"));
        step();
    }
}

TEST_F(Heightfields, ANewGridReplacesTheGroundAndAnEmptyOneHoldsNothing) {
    GameObject& o = ground({0, 0, 0});
    step();
    HeightGrid raised = smallGrid();
    for (float& h : raised.heights) h += 10;
    o.getComponent<HeightfieldCollider>()->setGrid(raised);
    step();
    const auto hit = physics.raycast({-1, 50, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    // The tall sample at this spot was 6 and has been raised by 10.
    EXPECT_NEAR(hit->point.y, 16, 1e-3f);
    o.getComponent<HeightfieldCollider>()->setGrid(HeightGrid{});
    step();
    EXPECT_FALSE(physics.raycast({-1, 50, 0}, {0, -1, 0}, 100));
}

TEST_F(Heightfields, TheNavigationInputHoldsTheSameTrianglesFacingUp) {
    ground({5, 1, 0});
    const NavGeometry geometry = gatherStaticGeometry(world);
    const HeightGrid g = smallGrid();
    // Two triangles for each of the 3 x 2 cells, 12 in all.
    ASSERT_EQ(geometry.triangleCount(), 2 * (g.columns - 1) * (g.rows - 1));
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        glm::vec3 v[3];
        for (int k = 0; k < 3; ++k) {
            const float* p = &geometry.vertices[geometry.triangles[t * 3 + k] * 3];
            v[k] = {p[0], p[1], p[2]};
        }
        EXPECT_GT(glm::cross(v[1] - v[0], v[2] - v[0]).y, 0) << "triangle " << t;
        const glm::vec3 middle = (v[0] + v[1] + v[2]) / 3.0f;
        // The middle of a triangle lies in its plane, so its height matches the grid only if the
        // cell is cut along the same diagonal. The 5 and the 1 undo the placement.
        EXPECT_NEAR(middle.y, 1 + g.heightAt(middle.x - 5, middle.z), 1e-4f) << "triangle " << t;
    }
}

}  // namespace
}  // namespace quarn
