// Shapes of one element in several colours, and gradient rectangles: what a graphic that draws more
// than a single tint (a map, a glow) hands the renderer.
#include "engine/ui/ui_mesh_writer.h"

#include <gtest/gtest.h>

#include <array>

namespace quarn {
namespace {

// Checks the vertices and indices UiMeshWriter appends to a UiDrawList. setElement gives a
// transform and a colour, setShapeColor an extra factor for the shapes that follow, and rect or
// gradientRect writes four vertices with the product as bytes. The shape colour lasts until it is
// changed or the next setElement returns it to white.
const UvRect kWhite{{0.5f, 0.5f}, {0.5f, 0.5f}};
const UiRect kSquare{{0, 0}, {10, 10}};

std::array<std::uint8_t, 4> rgba(const UiVertex& v) { return {v.r, v.g, v.b, v.a}; }

TEST(ShapeColours, AShapeColourMultipliesTheElementsAndTheNextElementStartsFromWhite) {
    UiDrawList list;
    UiMeshWriter writer(list);
    // The element's alpha of 0.5 becomes 127.5 and is stored as 128; with the second shape's 0.5
    // it is 0.25, or 63.75, stored as 64.
    writer.setElement(glm::mat3(1), {1, 1, 1, 0.5f});
    writer.setShapeColor({1, 0, 0, 1});
    writer.rect(kSquare, kWhite);
    writer.setShapeColor({0, 0, 1, 0.5f});
    writer.rect(kSquare, kWhite);
    // Had the half-transparent blue carried over, this green element would come out black at half
    // alpha.
    writer.setElement(glm::mat3(1), {0, 1, 0, 1});
    writer.rect(kSquare, kWhite);
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(rgba(list.vertices[0]), (std::array<std::uint8_t, 4>{255, 0, 0, 128}));
    EXPECT_EQ(rgba(list.vertices[4]), (std::array<std::uint8_t, 4>{0, 0, 255, 64}));
    EXPECT_EQ(rgba(list.vertices[8]), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    // Colour is stored per vertex, so changing it does not start a new batch.
    EXPECT_EQ(list.batches.size(), 1u);
}

TEST(ShapeColours, AGradientRunsAlongItsAxisAndAnInvisibleOneAddsNothing) {
    struct Case {
        int axis;
        std::uint8_t alphas[4];  // corners: bottom-left, bottom-right, top-right, top-left
    };
    // Axis 0 runs left to right, making both right corners opaque; axis 1 runs bottom to top,
    // making both top corners opaque.
    for (const Case& c : {Case{0, {0, 255, 255, 0}}, Case{1, {0, 0, 255, 255}}}) {
        UiDrawList list;
        UiMeshWriter writer(list);
        writer.setElement(glm::mat3(1), {1, 0, 0, 1});
        writer.gradientRect(kSquare, kWhite, c.axis, {1, 1, 1, 0}, {1, 1, 1, 1});
        ASSERT_EQ(list.vertices.size(), 4u);
        ASSERT_EQ(list.indices.size(), 6u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(list.vertices[i].a, c.alphas[i]) << "axis " << c.axis << ", corner " << i;
            // Red stays 255 even at the transparent corners, so the colour is not multiplied by
            // alpha.
            EXPECT_EQ(list.vertices[i].r, 255);
            EXPECT_EQ(list.vertices[i].g, 0);
        }
        // Both ends have alpha 0, so the count stays at the four vertices of the first gradient.
        writer.gradientRect(kSquare, kWhite, c.axis, {1, 1, 1, 0}, {1, 1, 1, 0});
        EXPECT_EQ(list.vertices.size(), 4u);
    }
}

}  // namespace
}  // namespace quarn
