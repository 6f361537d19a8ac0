#pragma once
// The UI draw list cut into the draws the UI pass makes, in the list's order. On the software
// renderer every sampled and blended pixel costs, and most of a HUD's pixels are flat colour drawn
// from white texels (panel centres, bars, banners) in the same batch as its text and icons: so a
// run of triangles whose texels are all opaque white draws as plain colour, and without blending
// when its colours are opaque too. The picture is the same to the bit.
#include "engine/ui/draw_list.h"

#include <cstdint>
#include <vector>

namespace quarn {

struct UiRun {
    const UiBatch* batch;
    std::uint32_t firstIndex, indexCount;
    bool sampled;  // reads the batch's texture; else plain vertex colour
    bool blended;  // some of it lets what is below show through
};

// Batches whose index range lies outside the list, or that name vertices it lacks, are skipped.
void cutUiRuns(const UiDrawList& list, std::vector<UiRun>& runs);

}  // namespace quarn
