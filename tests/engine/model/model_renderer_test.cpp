/*
 * Builds models from JSON files inside a small world and checks the objects, meshes, colours and
 * log lines that result. A shared fixture writes two palettes and one figure, then hands the
 * folder to the world as its content service. Activating an object with a ModelRenderer turns
 * parts into child objects and merges a part's shapes into one mesh, stored in the world's
 * MeshLibrary under a name made of model, palette and part. The tests then follow that mesh name
 * back into the library, or read the log to see that a repeated fault is reported once.
 */
#include "engine/model/model_renderer.h"

#include "engine/core/world.h"
#include "engine/model/scene_palette.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/content_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

// The folder is declared before the world, so it is destroyed after it and the files outlast
// whatever in the world might read them.
struct ModelScene {
    ModelScene() {
        folder.write("models/palettes.json", R"({"desert": {"cloth": "#ff0000"}, "island": {"cloth": "#00ff00"}})");
        folder.write("models/figure.json", R"({"parts": [
          {"name": "hips", "position": [0, 1, 0], "shapes": [{"mesh": "box", "colour": "cloth"}], "children": [
            {"name": "head", "position": [0, 0.5, 0], "shapes": [{"mesh": "sphere", "colour": "#0000ff"},
                                                                 {"mesh": "capsule", "size": [1, 4, 1], "colour": "cloth"}]},
            {"name": "arm", "position": [0.3, 0.4, 0], "rotation": [0, 0, 90], "shapes": [{"mesh": "box", "colour": "skin"}]}]}],
          "sockets": [{"name": "hand", "part": "arm", "position": [0, -0.5, 0]}]})");
        world.addService<ContentFolder>(ContentFolder{folder.path()});
    }
    // The object starts inactive so that layer, model and palette are set before activation builds
    // the parts. No frame has to run afterwards: callers look up parts as soon as this returns. An
    // empty palette leaves the choice to the scene or the default.
    ModelRenderer& add(const std::string& model, const std::string& palette = "") {
        GameObject& object = world.createObject("Figure", nullptr, false);
        object.layer = 13;
        auto& renderer = object.addComponent<ModelRenderer>();
        renderer.model = model;
        renderer.palette = palette;
        object.setActive(true);
        return renderer;
    }
    testing::TempFolder folder;
    World world;
};

// The vertex colour of a part's shape: shapes are merged in file order into the part's one mesh.
Color colourOf(Transform* part, std::size_t shape) {
    auto* renderer = part->gameObject().getComponent<MeshRenderer>();
    MeshLibrary& library = MeshLibrary::of(part->gameObject().world());
    const MeshData& merged = library.data(library.find(renderer->mesh), 0);
    std::size_t first = 0;
    for (std::size_t i = 0; i < shape; ++i) first += library.data(library.find(i == 0 ? "sphere" : "capsule"), 0).vertices.size();
    return merged.vertices[first].colour;
}

TEST(ModelRenderer, BuildsPartsAsChildObjectsFoundByName) {
    ModelScene s;
    ModelRenderer& figure = s.add("figure");
    Transform* hips = figure.part("hips");
    Transform* head = figure.part("head");
    Transform* hand = figure.socket("hand");
    ASSERT_TRUE(hips && head && hand);
    // A root part hangs directly under the object that carries the renderer, and nested parts
    // under their parent part.
    EXPECT_EQ(hips->parent(), &figure.transform());
    EXPECT_EQ(head->parent(), hips);
    EXPECT_EQ(head->gameObject().layer, 13);
    // Positions add up along the tree: hips at y 1 plus head at 0.5 gives 1.5.
    EXPECT_LT(glm::length(head->position() - glm::vec3(0, 1.5f, 0)), 1e-5f);
    // The arm turns 90 degrees about z, so its hand hangs off to the side, not below it.
    EXPECT_LT(glm::length(hand->position() - glm::vec3(0.8f, 1.4f, 0)), 1e-5f);
    // Parts and sockets are looked up separately: "head" is no socket and "hand" is no part, and
    // an unknown name gives null.
    EXPECT_EQ(figure.part("tail"), nullptr);
    EXPECT_EQ(figure.socket("head"), nullptr);
    EXPECT_EQ(figure.part("hand"), nullptr);
    // A part's shapes are one mesh, shared by every copy of the model in the same palette; the
    // capsule is 4 m tall as the file asks, though the library's stands 2 m.
    auto* drawn = head->gameObject().getComponent<MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    // The figure was added without a palette, yet the mesh name contains "desert", the palette
    // that was settled on. Keeping it in the name stops copies in different palettes from sharing
    // one set of vertex colours.
    EXPECT_EQ(drawn->mesh, "model:figure/desert/head");
    EXPECT_EQ(s.add("figure").part("head")->gameObject().getComponent<MeshRenderer>()->mesh, drawn->mesh);
    MeshLibrary& library = MeshLibrary::of(s.world);
    const MeshData& merged = library.data(library.find(drawn->mesh), 0);
    float top = 0;
    for (const MeshVertex& v : merged.vertices) top = std::max(top, v.position.y);
    // The vertices are in the part's own space, so a capsule 4 m tall reaches 2 above its middle,
    // wherever the head stands in the world.
    EXPECT_NEAR(top, 2, 1e-4f);
    EXPECT_EQ(merged.indices.size(), library.data(library.find("sphere"), 0).indices.size() +
                                         library.data(library.find("capsule"), 0).indices.size());
    EXPECT_EQ(colourOf(head, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(colourOf(head, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(hips->childCount(), 2u) << "parts only: shapes are not objects";
}

TEST(ModelRenderer, ColoursComeFromTheChosenOrTheScenePalette) {
    ModelScene s;
    EXPECT_EQ(colourOf(s.add("figure").part("hips"), 0), (Color{1, 0, 0, 1})) << "desert when nothing says otherwise";
    EXPECT_EQ(colourOf(s.add("figure", "island").part("hips"), 0), (Color{0, 1, 0, 1}));
    // This comes after two figures have been built; the next figure is the first to be built with
    // a scene palette present.
    s.world.createObject("Palette").addComponent<ScenePalette>().palette = "island";
    EXPECT_EQ(colourOf(s.add("figure").part("hips"), 0), (Color{0, 1, 0, 1}));
    // A name the palette lacks is drawn in a loud colour and logged, not a crash.
    EXPECT_EQ(colourOf(s.add("figure").part("arm"), 0), (Color{1, 0, 1, 1}));
    EXPECT_TRUE(s.world.log().contains("colour \"skin\" is not in palette \"island\""));
}

TEST(ModelRenderer, AMissingOrBrokenModelIsLoggedOnceAndDrawsNothing) {
    ModelScene s;
    s.folder.write("models/broken.json", R"({"parts": [{"name": "a", "shapes": [{"mesh": "box"}]}]})");
    // Two renderers ask for the same bad model, so the second request must not log again. Both are
    // left without a definition or children, and asking them for a part gives null.
    for (const char* name : {"absent", "broken"}) {
        ModelRenderer& first = s.add(name);
        ModelRenderer& second = s.add(name);
        EXPECT_EQ(first.definition(), nullptr);
        EXPECT_EQ(first.transform().childCount(), 0u);
        EXPECT_EQ(second.part("a"), nullptr);
    }
    const auto& lines = s.world.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("model absent") != std::string::npos; }), 1);
    // The log line joins the file, the pointer and the message of the reader's error.
    EXPECT_TRUE(s.world.log().contains("broken.json at /parts/0/shapes/0/colour: is missing"));
}

// A fault many objects meet (a colour the palette lacks, a socket the model lacks, a mesh no library
// has) is one line and one fault of the world's content, not one per object or per frame.
TEST(ModelRenderer, EachContentFaultIsLoggedOnceHoweverManyObjectsMeetIt) {
    ModelScene s;
    s.folder.write("models/stick.json", R"({"parts": [{"name": "stick", "shapes": [{"mesh": "cylinder", "colour": "cloth"}]}]})");
    std::vector<MeshRenderer*> blobs;
    for (int i = 0; i < 5; ++i) {
        // Each round meets four faults: "skin" missing from the island palette, "skin" missing
        // from the default desert palette through the carrier, a socket the figure lacks, and an
        // unknown mesh name.
        s.add("figure", "island");
        GameObject& carrier = s.world.createObject("Carrier", nullptr, false);
        auto& renderer = carrier.addComponent<ModelRenderer>();
        renderer.model = "figure";
        renderer.attachments = {{"tail", "stick"}};
        carrier.setActive(true);
        blobs.push_back(&s.world.createObject("Blob").addComponent<MeshRenderer>());
        blobs.back()->mesh = "teapot";
    }
    // Five blobs asked over three frames make 15 lookups of "teapot", which may leave one line in
    // the log.
    for (int frame = 0; frame < 3; ++frame)
        for (MeshRenderer* blob : blobs) blob->meshId(MeshLibrary::of(s.world));  // as each drawn frame asks
    const auto& lines = s.world.log().lines();
    for (const char* fragment : {"colour \"skin\" is not in palette \"island\"", "no socket \"tail\"", "no mesh is named \"teapot\""})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }), 1)
            << fragment;
    // The same colour name missing from two palettes counts as two faults, hence 2 + 1 + 1 = 4
    // after five rounds.
    EXPECT_EQ(ContentErrors::countIn(s.world), 4u) << "the island's and the desert's missing skin, the socket, the mesh";
}

TEST(ModelRenderer, AttachmentsAreCarriedAtTheirSockets) {
    ModelScene s;
    s.folder.write("models/stick.json", R"({"parts": [{"name": "stick", "shapes": [{"mesh": "cylinder", "colour": "cloth"}]}]})");
    GameObject& object = s.world.createObject("Carrier", nullptr, false);
    auto& carrier = object.addComponent<ModelRenderer>();
    carrier.model = "figure";
    carrier.palette = "island";
    // The second entry names a socket the figure does not have. It must be logged without keeping
    // the first from being attached.
    carrier.attachments = {{"hand", "stick"}, {"tail", "stick"}};
    object.setActive(true);
    // The carried object is a child of the socket and is named after its model.
    Transform* carried = carrier.socket("hand")->find("stick");
    ASSERT_NE(carried, nullptr);
    auto* stick = carried->gameObject().getComponent<ModelRenderer>();
    ASSERT_NE(stick, nullptr);
    // The stick's part has no position of its own, so it must lie exactly at the socket.
    EXPECT_LT(glm::length(stick->part("stick")->position() - carrier.socket("hand")->position()), 1e-5f);
    EXPECT_EQ(colourOf(stick->part("stick"), 0), (Color{0, 1, 0, 1})) << "in the carrier's palette";
    EXPECT_TRUE(s.world.log().contains("model figure: no socket \"tail\" to carry stick at"));
    // A copy carries its copied stick, not a second one.
    GameObject& copy = s.world.instantiate(object);
    // The socket already holds a stick when the copy comes alive; attaching without looking for it
    // would leave two children here.
    EXPECT_EQ(copy.getComponent<ModelRenderer>()->socket("hand")->childCount(), 1u);
}

TEST(ModelRenderer, ACopyKeepsTheCopiedPartsInsteadOfBuildingMore) {
    ModelScene s;
    ModelRenderer& original = s.add("figure");
    GameObject& copy = s.world.instantiate(original.gameObject());
    auto* copied = copy.getComponent<ModelRenderer>();
    // The figure has one root part, so one child means the copied hips were reused; building again
    // would give two.
    EXPECT_EQ(copy.transform().childCount(), 1u);
    ASSERT_NE(copied->part("head"), nullptr);
    EXPECT_TRUE(copied->part("head")->isChildOf(copy.transform()));
    // The copy must resolve names within its own tree, or moving its hand would move the
    // original's.
    EXPECT_NE(copied->socket("hand"), original.socket("hand"));
}

// A scene written out with a model's parts, loaded into a new world: the parts are adopted and the
// meshes they name are made, though nothing built them in this world.
TEST(ModelRenderer, AdoptedPartsFindTheirMeshesInANewWorld) {
    ModelScene s;
    GameObject& object = s.world.createObject("Figure", nullptr, false);
    // These objects repeat the names and nesting of figure.json by hand, including the hand
    // socket, and stand in place before the renderer is activated, so it finds them by name.
    Transform& hips = s.world.createObject("hips", &object.transform()).transform();
    s.world.createObject("head", &hips).transform();
    Transform& arm = s.world.createObject("arm", &hips).transform();
    s.world.createObject("hand", &arm);
    // The name has to match what the renderer would choose itself: model figure, default palette
    // desert, part hips. Nothing has put such a mesh in this library yet.
    hips.gameObject().addComponent<MeshRenderer>().mesh = "model:figure/desert/hips";
    auto& figure = object.addComponent<ModelRenderer>();
    figure.model = "figure";
    object.setActive(true);
    EXPECT_EQ(figure.part("hips"), &hips);
    // Still head and arm; parts built anew beside the adopted ones would raise the count.
    EXPECT_EQ(hips.childCount(), 2u);
    EXPECT_TRUE(MeshLibrary::of(s.world).find("model:figure/desert/hips").valid());
}

// Far away a part leaves out its small shapes; close up it has them all.
TEST(ModelRenderer, TheCoarsestLevelOfAPartLeavesOutItsSmallShapes) {
    ModelScene s;
    s.folder.write("models/crate.json", R"({"parts": [{"name": "body", "shapes": [
        {"mesh": "box", "size": [2, 2, 2], "colour": "#806040"},
        {"mesh": "box", "size": [0.1, 0.1, 0.1], "colour": "#202020"}]}]})");
    ModelRenderer& crate = s.add("crate");
    MeshLibrary& library = MeshLibrary::of(s.world);
    const MeshId mesh = library.find(crate.part("body")->gameObject().getComponent<MeshRenderer>()->mesh);
    const std::size_t box = library.data(library.find("box"), 0).indices.size();
    // Level 0 is the coarsest, and there the 0.1 m box beside the 2 m one is dropped, leaving the
    // indices of a single box. The last level is the finest and holds both, so twice as many.
    EXPECT_EQ(library.data(mesh, 0).indices.size(), box);
    EXPECT_EQ(library.data(mesh, kMeshDetailLevels - 1).indices.size(), 2 * box);
}

}  // namespace
}  // namespace quarn
