#pragma once
// The world's loaded models and palettes (content/models/NAME.json, content/models/palettes.json),
// each read once. A file with an error is logged once and then reads as missing.
#include "engine/model/model_file.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quarn {

class World;

class ModelLibrary {
public:
    explicit ModelLibrary(World& world) : world_(world) {}
    // The world's library, added on first use.
    static ModelLibrary& of(World& world);

    const ModelDefinition* model(std::string_view name);
    const Palette* palette(std::string_view name);

private:
    World& world_;
    std::map<std::string, std::unique_ptr<ModelDefinition>, std::less<>> models_;  // null: failed to load
    std::map<std::string, Palette, std::less<>> palettes_;
    bool palettesRead_ = false;
};

}  // namespace quarn
