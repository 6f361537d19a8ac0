// Feeds arbitrary bytes to the scene loader. Besides not crashing, whatever loads must dump to a
// file that loads again: the dump is how scenes are inspected, so it may not write what it cannot read.
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_writer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quarn::World world;
    const int scene = world.createScene();
    if (quarn::loadSceneText(world, scene, "fuzz.json", text, nullptr)) {
        // The scene's own objects and the ones it marked to be kept across loads, as one file.
        auto merged = nlohmann::json::parse(quarn::writeScene(world, scene));
        const auto survivors = nlohmann::json::parse(quarn::writeScene(world, quarn::kSurvivingScene));
        for (const auto& kept : survivors["objects"]) merged["objects"].push_back(kept);
        const std::string dump = merged.dump();
        quarn::World again;
        std::string error;
        if (!quarn::loadSceneText(again, again.createScene(), "dump.json", dump, &error)) {
            std::fprintf(stderr, "a loaded scene's dump does not load: %s\n%s\n", error.c_str(), dump.c_str());
            std::abort();
        }
    }
    world.frame(0.016);
    return 0;
}
