#pragma once
// The shipped content files every boot reads before its first scene (the input bindings, the weapon
// catalogue, the font), copied into a test's own content folder beside its scenes.
#include "tests/support/temp_folder.h"

#include <fstream>
#include <iterator>
#include <string>

namespace quarn::testing {

inline std::string shippedContent(const std::string& relative) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void copyBootContent(const TempFolder& content) {
    for (const char* file : {"input.json", "weapons.json", "fonts/DejaVuSans.ttf"}) content.write(file, shippedContent(file));
}

}  // namespace quarn::testing
