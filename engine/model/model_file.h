#pragma once
// Reads model and palette files. Throws ContentFileError (file, JSON pointer, what was expected).
#include "engine/core/color.h"
#include "engine/model/model_definition.h"

#include <map>
#include <string>

namespace quarn {

// A scene's named colours ("uniform", "skin", "metal", ...).
using Palette = std::map<std::string, Color, std::less<>>;

ModelDefinition readModelFile(const std::string& path);
// Every palette in the file, by name ("desert", "island").
std::map<std::string, Palette, std::less<>> readPaletteFile(const std::string& path);

}  // namespace quarn
