// The cached world pose against one worked out afresh from the local poses, and the change counter,
// after each kind of edit of a small tree.
#include "engine/core/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace quarn {
namespace {

// Multiplies local matrices up to the root and reads nothing but local poses and parents, so a
// stale cache cannot leak into the reference value. The order scales first, then rotates, then
// translates, and the parent's matrix stands on the left.
glm::mat4 freshMatrix(const Transform& t) {
    const glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1), t.localScale());
    return t.parent() ? freshMatrix(*t.parent()) * local : local;
}

glm::quat freshRotation(const Transform& t) {
    return t.parent() ? freshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// A product per component that leaves rotation out: an arm scaled (1, 3, 1) with a hand scaled (2,
// 1, 1) gives the hand (2, 3, 1).
glm::vec3 freshScale(const Transform& t) { return t.parent() ? freshScale(*t.parent()) * t.localScale() : t.localScale(); }

void expectFresh(const Transform& t, const std::string& label) {
    const glm::mat4 cached = t.localToWorldMatrix(), fresh = freshMatrix(t);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(cached[c][r], fresh[c][r], 1e-4f) << label << " matrix " << c << r;
    // Column 3 of the matrix holds the translation, which is the world position.
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(fresh[3])), 0, 1e-4f) << label;
    // q and -q are the same rotation, so the sign of the dot product is dropped; a result near 1
    // means both agree.
    EXPECT_GT(std::abs(glm::dot(t.rotation(), glm::normalize(freshRotation(t)))), 1 - 1e-5f) << label;
    EXPECT_NEAR(glm::distance(t.lossyScale(), freshScale(t)), 0, 1e-5f) << label;
}

TEST(TransformCache, CachedPoseAndChangeCountFollowEveryKindOfEdit) {
    // root
    // ├── arm
    // │   └── hand
    // └── side
    World world;
    GameObject& root = world.createObject("root");
    GameObject& arm = world.createObject("arm", &root.transform());
    GameObject& hand = world.createObject("hand", &arm.transform());
    GameObject& side = world.createObject("side", &root.transform());
    std::map<std::string, Transform*> tree{
        {"root", &root.transform()}, {"arm", &arm.transform()}, {"hand", &hand.transform()}, {"side", &side.transform()}};
    // Names in moved must show a new change count after the edit, and those left out must keep
    // their old one. An edit that touches too much fails just as one that touches too little.
    struct Case {
        std::string edit;
        std::function<void()> apply;
        std::set<std::string> moved;
    };
    // The cases share one tree and build on each other, so their order matters: side hangs under
    // hand from the fifth case until the eighth, which is why placing hand in the sixth also moves
    // side.
    const Case cases[] = {
        {"root moves", [&] { root.transform().setLocalPosition({1, 2, 3}); }, {"root", "arm", "hand", "side"}},
        {"arm turns", [&] { arm.transform().setLocalEulerAngles({0, 90, 0}); }, {"arm", "hand"}},
        {"hand grows", [&] { hand.transform().setLocalScale({2, 1, 1}); }, {"hand"}},
        {"hand then root, unread between",
         [&] {
             // No pose is read before the root turns, so the second edit meets a hand that is
             // already out of date and must still reach arm and side.
             hand.transform().setLocalPosition({0, 0, 4});
             root.transform().rotate({30, 0, 0}, true);
         },
         {"root", "arm", "hand", "side"}},
        {"side goes under hand, local pose kept", [&] { side.transform().setParent(&hand.transform(), false); }, {"side"}},
        {"hand placed in world space", [&] { hand.transform().setPosition({5, 5, 5}); }, {"hand", "side"}},
        {"arm scaled, then side read", [&] { arm.transform().setLocalScale({1, 3, 1}); }, {"arm", "hand", "side"}},
        {"side back to root, world pose kept", [&] { side.transform().setParent(&root.transform(), true); }, {"side"}},
        {"arm looks at a point", [&] { arm.transform().lookAt({10, 0, 0}); }, {"arm", "hand"}},
        {"nothing", [] {}, {}},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::uint32_t> before;
        for (auto& [name, t] : tree) before[name] = t->changeCount();
        c.apply();
        for (auto& [name, t] : tree) {
            // Reading every pose here also brings the caches up to date, so the next edit starts
            // from filled caches that it has to invalidate.
            expectFresh(*t, c.edit + ": " + name);
            // Tests whether the count changed, not by how much, so an edit may raise it more than
            // once.
            EXPECT_EQ(t->changeCount() != before[name], c.moved.count(name) == 1) << c.edit << ": " << name;
        }
    }
    // Side is back under root by now, which leaves hand as the arm's child 0, in the copy as well.
    GameObject& copy = world.instantiate(arm, {7, 0, 0}, glm::quat(1, 0, 0, 0));
    expectFresh(copy.transform(), "copy");
    expectFresh(copy.transform().child(0), "copy's hand");
}

}  // namespace
}  // namespace quarn
