/*
 * Keeps the table of levels in a static array, so the returned span stays valid after the call.
 */
#include "engine/render/quality_level.h"

namespace quarn {

std::span<const QualityLevel> qualityLevels() {
    static const QualityLevel levels[] = {
        {"Low", 0.5f, true, 0.6f, 1, 120, ShadowQuality::Blob},
        {"Medium", 1.0f, true, 0.7f, 2, 160, ShadowQuality::Blob},
        {"High", 1.0f, false, 1.0f, 3, 400, ShadowQuality::Map},
    };
    return levels;
}

}  // namespace quarn
