/*
 * Checks reading and writing a water surface's properties by name through a lookup component on an
 * object above it. The lookup finds the water's mesh renderer below its own object and turns names
 * into fields of the surface. Names it does not know, or a missing surface, give false from
 * setters and an empty value from getters.
 */
#include "game/water/water_material.h"

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/water.h"

#include <gtest/gtest.h>

namespace quarn::game {
namespace {

// A sea below a holder object, as the island places it.
struct Sea {
    World world;
    // Inactive until the water and the lookup are both in place, so activation sees the finished
    // hierarchy.
    GameObject& holder = world.createObject("Sea", nullptr, false);
    GameObject& sheet = world.createObject("Surface", &holder.transform());
    WaterMaterial* lookup = nullptr;
    Sea() {
        sheet.addComponent<Water>().size = {300, 200};
        lookup = &holder.addComponent<WaterMaterial>();
        holder.setActive(true);
    }
};

TEST(WaterMaterial, FindsTheWaterBelowAndReadsAndWritesItsPropertiesByName) {
    Sea sea;
    WaterMaterial& w = *sea.lookup;
    ASSERT_EQ(w.material(), sea.sheet.getComponent<MeshRenderer>());
    const Color teal{0.1f, 0.5f, 0.6f, 0.7f};
    EXPECT_TRUE(w.SetColor("color", teal));
    EXPECT_EQ(w.GetColor("color"), teal);
    // Alpha is the colour's fourth part, so this replaces the 0.7 set through teal and leaves red
    // at 0.1.
    EXPECT_TRUE(w.SetFloat("alpha", 0.4f));
    EXPECT_EQ(w.GetFloat("alpha"), 0.4f);
    EXPECT_EQ(w.GetColor("color")->r, teal.r) << "the alpha is the colour's";
    EXPECT_EQ(w.GetVector("size"), glm::vec4(300, 200, 0, 0));
    EXPECT_TRUE(w.SetVector("size", {500, 400, 0, 0}));
    EXPECT_EQ(w.GetVector("size"), glm::vec4(500, 400, 0, 0));
    EXPECT_EQ(w.GetFloat("alpha"), 0.4f) << "a new size keeps the colour";
    EXPECT_EQ(w.GetTexture("texture"), nullptr);
    // Names must match exactly: "Color" is refused although "color" is known.
    for (const char* unknown : {"_Glossiness", "", "Color"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(w.SetColor(unknown, teal));
        EXPECT_FALSE(w.GetFloat(unknown).has_value());
        EXPECT_FALSE(w.SetVector(unknown, {}));
        EXPECT_FALSE(w.SetTexture(unknown, nullptr));
    }
}

TEST(WaterMaterial, WithoutWaterEveryPropertyIsRefused) {
    World world;
    GameObject& bare = world.createObject("Rock");
    auto& w = bare.addComponent<WaterMaterial>();
    EXPECT_EQ(w.material(), nullptr);
    EXPECT_FALSE(w.SetColor("color", {}));
    EXPECT_FALSE(w.GetColor("color").has_value());
    EXPECT_FALSE(w.GetVector("size").has_value());
}

TEST(WaterMaterial, TheSceneListAppliesAtStart) {
    Sea sea;
    // The lists are filled after activation and still apply, because they are read in the first
    // frame.
    sea.lookup->colors = {{"color", Color{0.2f, 0.6f, 0.7f, 0.8f}}};
    sea.lookup->floats = {{"unlit", 1}};
    sea.world.frame(1.0 / 60);
    EXPECT_EQ(sea.lookup->GetColor("color")->g, 0.6f);
    EXPECT_TRUE(sea.sheet.getComponent<MeshRenderer>()->unlit);
}

}  // namespace
}  // namespace quarn::game
