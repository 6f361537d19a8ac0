// Feeds arbitrary bytes to the readers of the fight's content files, each given the same bytes: as
// a prefab placed by a scene, a model, a palette file, an animation file and an effect. A reader may
// refuse the bytes, with its one-line error; it may not crash, hang or throw anything else.
#include "engine/anim/animation_file.h"
#include "engine/core/world.h"
#include "engine/fx/effect_definition.h"
#include "engine/model/content_file_error.h"
#include "engine/model/model_file.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// A content folder of this process's own, where the readers that take a path find the bytes.
const fs::path& scratchFolder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("quarn-content-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(f / "prefabs");
        std::atexit([] { std::error_code ignored; fs::remove_all(scratchFolder(), ignored); });
        return f;
    }();
    return folder;
}

std::string writeScratch(const std::string& relative, std::string_view bytes) {
    const fs::path path = scratchFolder() / relative;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// A refusal must say something: an empty message would leave the player with a bare file name.
void expectMessage(const std::string& reader, const std::string& message) {
    if (!message.empty()) return;
    std::fprintf(stderr, "the %s reader refused the bytes without a message\n", reader.c_str());
    std::abort();
}

void asPrefab(std::string_view bytes) {
    writeScratch("prefabs/fuzz.json", bytes);
    quarn::World world;
    world.addService<quarn::ContentFolder>(quarn::ContentFolder{scratchFolder().string()});
    const int scene = world.createScene();
    std::string error;
    if (!quarn::loadSceneText(world, scene, "fuzz_scene.json", R"({"objects": [{"prefab": "prefabs/fuzz.json"}]})", &error))
        expectMessage("prefab", error);
    else
        world.frame(0.016);
}

template <class Read>
void asContentFile(const std::string& reader, const std::string& file, std::string_view bytes, Read read) {
    const std::string path = writeScratch(file, bytes);
    try {
        read(path);
    } catch (const quarn::ContentFileError& e) {
        expectMessage(reader, e.message());
    }
}

void asEffect(std::string_view bytes) {
    quarn::EffectDefinition effect;
    std::string error;
    if (!quarn::parseEffect(bytes, "fuzz_effect.json", effect, error)) expectMessage("effect", error);
}

const quarn::ClipSet& noImports(const std::string& name) {
    throw quarn::ContentFileError(name, "/import", "no other animation file exists here");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    asPrefab(bytes);
    asContentFile("model", "fuzz_model.json", bytes, [](const std::string& p) { quarn::readModelFile(p); });
    asContentFile("palette", "palettes.json", bytes, [](const std::string& p) { quarn::readPaletteFile(p); });
    asContentFile("animation", "fuzz_animation.json", bytes, [](const std::string& p) { quarn::readAnimationFile(p, noImports); });
    asEffect(bytes);
    return 0;
}
