/*
 * Exercises the mesh registry that each world owns: lookup by name, replacement under an existing
 * name, and how a renderer component resolves its mesh through it. The tests run without a window
 * or GPU and compare ids, versions and mesh data instead of pixels. An id is the stable handle
 * throughout: names resolve to it, replacing a mesh keeps it, and only the version stored behind
 * it moves on.
 */
#include "engine/render/mesh_library.h"

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// Wound so that the cross product of the first two edges is (0, 0, -size²), which makes the face
// point along -z. Normals are left unset on purpose, because a test below relies on the library
// filling them in.
MeshData triangle(float size) {
    MeshData mesh;
    mesh.vertices = {{{0, 0, 0}}, {{0, size, 0}}, {{size, 0, 0}}};
    mesh.indices = {0, 1, 2};
    return mesh;
}

TEST(MeshLibrary, BuiltInShapesAnswerToTheirNamesAndTheFormerCapitalisedOnes) {
    World world;
    const MeshLibrary& library = MeshLibrary::of(world);
    EXPECT_EQ(&MeshLibrary::of(world), &library) << "one library per world";
    struct Case { const char* name; const char* sameAs; };
    for (const Case c : {Case{"box", "Box"}, Case{"sphere", "Sphere"}, Case{"capsule", "Capsule"},
                         Case{"cylinder", "Cylinder"}, Case{"plane", "Plane"}, Case{"cone", "cone"},
                         Case{"wedge", "wedge"}}) {
        const MeshId id = library.find(c.name);
        ASSERT_TRUE(id.valid()) << c.name;
        EXPECT_EQ(library.find(c.sameAs), id) << c.sameAs;
        EXPECT_EQ(library.name(id), c.name);
    }
    // Lookup is case-sensitive. "Cone" fails although "cone" exists, since cone and wedge have no
    // capitalised alias, and an empty name finds nothing.
    for (const char* unknown : {"", "Cone", "BOX", "crate"}) EXPECT_FALSE(library.find(unknown).valid()) << unknown;
}

TEST(MeshLibrary, AddingUnderATakenNameReplacesTheMeshAndKeepsItsId) {
    World world;
    MeshLibrary& library = MeshLibrary::of(world);
    const std::size_t before = library.size();
    const MeshId first = library.add("shard", triangle(1));
    EXPECT_EQ(library.size(), before + 1);
    EXPECT_EQ(library.find("shard"), first);
    const std::uint32_t version = library.version(first);
    EXPECT_EQ(library.add("shard", triangle(4)), first);
    EXPECT_EQ(library.size(), before + 1);
    EXPECT_GT(library.version(first), version);
    EXPECT_NEAR(library.data(first, 0).vertices[1].position.y, 4, 1e-6f);
    // The corners span 0 to 4 in x and y, so the bounds centre on (2, 2, 0) and the radius is half
    // the diagonal, about 2.83.
    EXPECT_NEAR(library.bounds(first).radius, glm::length(glm::vec3(2, 2, 0)), 1e-4f);
    // Normals left at zero become the face's; a mesh without levels answers every detail.
    EXPECT_LT(glm::distance(library.data(first, 2).vertices[0].normal, glm::vec3(0, 0, -1)), 1e-5f);
    // Replacing a built-in reaches everything drawn under its former name as well.
    const MeshId box = library.find("box");
    library.add("box", triangle(2));
    EXPECT_EQ(library.find("Box"), box);
    EXPECT_EQ(library.data(box, 1).indices.size(), 3u);
}

TEST(MeshLibrary, ARendererOfAnUnknownMeshDrawsNothingAndSaysSoOnceUntilTheMeshArrives) {
    World world;
    world.addService<Renderer>(world, RenderBackend::None);
    MeshLibrary& library = MeshLibrary::of(world);
    auto& renderer = world.createObject("Statue").addComponent<MeshRenderer>();
    renderer.mesh = "statue";
    EXPECT_FALSE(renderer.meshId(library).valid());
    // Asked twice so that a second failed lookup would add a second log line if reports were not
    // limited to one.
    EXPECT_FALSE(renderer.meshId(library).valid());
    // Counts only lines with the quoted lower-case mesh name. The object's own name is capitalised
    // and cannot match here; it is checked separately below.
    const auto reports = std::count_if(world.log().lines().begin(), world.log().lines().end(),
                                       [](const std::string& line) { return line.find("\"statue\"") != std::string::npos; });
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(world.log().contains("Statue"));
    // A failed lookup must not stick: once the name exists, the same component resolves it without
    // being touched.
    const MeshId statue = library.add("statue", triangle(1));
    EXPECT_EQ(renderer.meshId(library), statue);
    renderer.mesh = "Sphere";
    EXPECT_EQ(renderer.meshId(library), library.find("sphere"));
}

}  // namespace
}  // namespace quarn
