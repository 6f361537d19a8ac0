#include "engine/render/quality_level.h"

namespace quarn {

std::span<const QualityLevel> qualityLevels() {
    static const QualityLevel levels[] = {
        {"Low", 0.5f, 0.6f, 0},
        {"Medium", 0.75f, 0.8f, 1},
        {"High", 1.0f, 1.0f, 2},
    };
    return levels;
}

}  // namespace quarn
