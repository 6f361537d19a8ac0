#pragma once
// Graphics quality levels, index 0 the cheapest: what each one costs the renderer.
#include <span>
#include <string>

namespace quarn {

// Blob: a soft dark disc under each body and vehicle; Map: the sun casts real shadows.
enum class ShadowQuality { None, Blob, Map };

struct QualityLevel {
    std::string name;
    float resolutionScale;   // of the screen, for the 3D views (the UI always draws at full size)
    bool automaticScale;     // lower the scale (down to half of it) while frames take too long
    float fogDistanceScale;  // fog comes this much closer; objects lost in full fog are not drawn
    int meshDetail;          // detail of round meshes up close (0 the coarsest); farther ones get less
    float drawDistance;      // metres: nothing whose bounds lie wholly farther is drawn
    ShadowQuality shadows;
};

std::span<const QualityLevel> qualityLevels();

}  // namespace quarn
