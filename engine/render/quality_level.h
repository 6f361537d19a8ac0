#pragma once
// Graphics quality levels, index 0 the cheapest: what each one costs the renderer.
#include <span>
#include <string>

namespace quarn {

struct QualityLevel {
    std::string name;
    float resolutionScale;  // of the screen, for the 3D views (the UI always draws at full size)
    float fogDistanceScale; // fog comes this much closer; objects lost in full fog are not drawn
    int meshDetail;         // segments of round meshes, 0 the coarsest
};

std::span<const QualityLevel> qualityLevels();

}  // namespace quarn
