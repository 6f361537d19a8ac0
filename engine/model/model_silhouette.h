#pragma once
// A model drawn as a flat silhouette for a UI sprite: the outline of all its shapes seen from the
// side (+z to the right) or from the front (+x to the left, as a viewer facing it sees it), fitted
// into a square cell. Icons of weapons come from their models this way.
#include "engine/model/model_definition.h"
#include "engine/ui/sprite_shapes.h"

namespace quarn {

enum class SilhouetteView { Side, Front };

// A distance field in the cell's pixels (origin at the centre, y up), negative inside.
sprite_shapes::DistanceField modelSilhouette(const ModelDefinition& model, int cellSize, SilhouetteView view);

}  // namespace quarn
