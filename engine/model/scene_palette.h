#pragma once
// Names the palette (desert, island, ...) the models of its scene take their colours from.
#include "engine/core/component.h"

#include <string>

namespace quarn {

class ScenePalette : public Component {
public:
    std::string palette = "desert";
};

}  // namespace quarn
