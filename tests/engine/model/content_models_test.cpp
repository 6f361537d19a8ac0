// The committed models and animations: generated, loadable, and fitting each other.
#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/model/model_library.h"
#include "engine/model/model_renderer.h"
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quarn {
namespace {

// Points into the source tree, so the tests read the committed files themselves and not a copy
// made by the build.
const std::string kContent = std::string(QUARN_SOURCE_DIR) + "/content";

// Gives the file names without ".json", from this one folder and not its subfolders. A folder that
// doesn't exist makes directory_iterator throw, which fails the test.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kContent + "/" + folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // The directory is walked in no particular order; sorting lets the result be compared with the
    // keys of a std::map.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ContentModels, TheCommittedFilesAreWhatTheGeneratorWrites) {
    const std::string command = "python3 " + std::string(QUARN_SOURCE_DIR) + "/tools/models/generate.py --check";
    // The script's exit status is the verdict, so this needs python3 on the path of whoever runs
    // the tests.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(ContentModels, EveryModelLoadsAndEveryColourIsInBothPalettes) {
    World world;
    ModelLibrary& library = ModelLibrary::of(world);
    // Each model is held against both palettes: a colour name that only desert has passes the
    // first round and fails the second.
    for (const char* paletteName : {"desert", "island"}) {
        const Palette* palette = library.palette(paletteName);
        ASSERT_NE(palette, nullptr) << paletteName;
        for (const std::string& name : namesIn("models")) {
            // palettes.json sits among the models but holds colours, so reading it as a model
            // would fail.
            if (name == "palettes") continue;
            const ModelDefinition* model = library.model(name);
            ASSERT_NE(model, nullptr) << name << ": " << (world.log().lines().empty() ? "" : world.log().lines().back());
            // A colour starting with '#' is a literal and needs no palette entry; any other must
            // be a key of the palette.
            for (const ModelPart& part : model->parts)
                for (const ModelShape& shape : part.shapes)
                    EXPECT_TRUE(shape.colour[0] == '#' || palette->count(shape.colour))
                        << name << "/" << part.name << ": " << shape.colour << " not in " << paletteName;
        }
    }
}

// Each graph moves only parts its models have, so no clip silently animates nothing.
TEST(ContentModels, EveryGraphMovesPartsOfTheModelsItIsFor) {
    World world;
    const std::map<std::string, std::vector<std::string>> users = {
        {"soldier", {"soldier_tan", "soldier_olive", "player_body"}},
        {"diver", {"player_body", "soldier_tan"}},
        {"lobby", {"player_body", "soldier_olive"}},
        {"dog", {"dog"}},
        {"propellers", {"transport_plane"}},
        {"arms", {"player_arms"}},
    };
    std::vector<std::string> graphs;
    // A std::map is walked in key order, so this list comes out sorted just as namesIn sorts its
    // own, and the two can be compared whole. An animation file without an entry in users fails,
    // and so does an entry without a file.
    for (const auto& [graph, _] : users) graphs.push_back(graph);
    EXPECT_EQ(namesIn("animations"), graphs) << "a new animation file needs its models listed here";
    for (const auto& [graphName, models] : users) {
        auto graph = AnimationLibrary::of(world).graph(graphName);
        ASSERT_NE(graph, nullptr) << graphName << ": " << (world.log().lines().empty() ? "" : world.log().lines().back());
        for (const std::string& modelName : models) {
            const ModelDefinition* model = ModelLibrary::of(world).model(modelName);
            ASSERT_NE(model, nullptr) << modelName;
            // findPart answers -1 for an unknown name, so any index from 0 up means the model has
            // the part.
            for (const std::string& channel : graph->channels)
                EXPECT_GE(model->findPart(channel), 0) << graphName << " moves \"" << channel << "\", which " << modelName << " lacks";
        }
    }
}

TEST(ContentModels, TheGalleryLoadsEveryModelAndRunsItsAnimators) {
    World world;
    std::vector<std::string> problems;
    // Added before the scene is loaded, so that warnings from loading are caught as well as those
    // from the frames.
    world.log().addSink([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Warning) problems.emplace_back(line);
    });
    std::ifstream in(kContent + "/scenes/gallery.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    ASSERT_TRUE(loadSceneText(world, world.activeScene(), "gallery.json", text.str(), &error)) << error;
    // Ten frames of 1/30 s run the animators for a third of a second, enough for trouble that only
    // shows while playing to reach the log.
    for (int i = 0; i < 10; ++i) world.frame(1.0 / 30);
    const auto renderers = world.findObjectsOfType<ModelRenderer>();
    std::set<std::string> shown;
    for (ModelRenderer* r : renderers) {
        EXPECT_NE(r->definition(), nullptr) << r->model;
        shown.insert(r->model);
    }
    // Works from the folder to the scene, so a model added to content fails here until the gallery
    // shows it.
    for (const std::string& name : namesIn("models"))
        if (name != "palettes") EXPECT_TRUE(shown.count(name)) << name << " is not in the gallery";
    for (Animator* a : world.findObjectsOfType<Animator>()) EXPECT_FALSE(a->currentState().empty()) << a->gameObject().name;
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the logged lines.
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(world.find("Characters/SoldierOliveDie")->getComponent<Animator>()->currentState(), "die");
}

}  // namespace
}  // namespace quarn
