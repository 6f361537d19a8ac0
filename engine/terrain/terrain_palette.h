#pragma once
// The colours a terrain is painted in: bands by height, rock on steep faces, roads and pads in their
// own shades, and a little brightness jitter per face for the faceted look. The defaults are the
// desert campaign's sand, ochre and red rock.
#include "engine/core/color.h"

namespace quarn {

struct TerrainPalette {
    Color low{0.78f, 0.66f, 0.47f};     // hollows and the shore
    Color middle{0.86f, 0.72f, 0.49f};  // open sand
    Color high{0.79f, 0.56f, 0.32f};    // ochre hill tops
    Color rock{0.58f, 0.42f, 0.33f};    // steep faces
    Color road{0.60f, 0.49f, 0.36f};    // packed earth
    Color pad{0.80f, 0.69f, 0.50f};     // levelled ground
    float lowBand = 0.2f;    // share of the height range below which the ground is `low`
    float highBand = 0.6f;   // share above which it turns `high`
    float steepness = 0.8f;  // faces whose normal points up less than this (cosine) are rock
    float variation = 0.035f; // the most a face's brightness strays, up or down
};

}  // namespace quarn
