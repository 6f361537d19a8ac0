/*
 * Serves model definitions and palettes to a world, reading their files on the first request and
 * answering later ones from memory. A ContentFileError ends here: it is reported and the caller
 * gets null. Returned pointers stay valid as long as the library, since entries are not removed or
 * replaced afterwards.
 */
#include "engine/model/model_library.h"

#include "engine/core/world.h"

#include <fmt/format.h>
#include "engine/model/content_file_error.h"
#include "engine/model/content_path.h"
#include "engine/scene/content_errors.h"

namespace quarn {

ModelLibrary& ModelLibrary::of(World& world) {
    if (auto* library = world.service<ModelLibrary>()) return *library;
    return world.addService<ModelLibrary>(world);
}

const ModelDefinition* ModelLibrary::model(std::string_view name) {
    auto it = models_.find(name);
    if (it == models_.end()) {
        std::unique_ptr<ModelDefinition> loaded;
        try {
            loaded = std::make_unique<ModelDefinition>(
                readModelFile(contentFilePath(world_, "models/" + std::string(name) + ".json")));
        } catch (const ContentFileError& e) {
            ContentErrors::of(world_).report(e.file(), fmt::format("model {}: {}", name, e.what()));
        }
        // A failed load is stored as null too, so later calls find the entry and neither read nor
        // report again.
        it = models_.emplace(std::string(name), std::move(loaded)).first;
    }
    return it->second.get();
}

const Palette* ModelLibrary::palette(std::string_view name) {
    if (!palettesRead_) {
        // Set before the read, so a throw does not make the next call try again.
        palettesRead_ = true;
        try {
            palettes_ = readPaletteFile(contentFilePath(world_, "models/palettes.json"));
        } catch (const ContentFileError& e) {
            ContentErrors::of(world_).report(e.file(), fmt::format("palettes: {}", e.what()));
        }
    }
    auto it = palettes_.find(name);
    return it == palettes_.end() ? nullptr : &it->second;
}

}  // namespace quarn
