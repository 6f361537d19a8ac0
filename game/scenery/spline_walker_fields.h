#pragma once
// The scene fields both spline walkers share, registered on each walker's own type.
#include "engine/scene/reflection.h"
#include "game/scenery/spline_walker_base.h"

namespace quarn::game {

template <class Walker>
ComponentBuilder<Walker>& withSharedWalkerFields(ComponentBuilder<Walker>&& builder) {
    return builder.field("Spline", &SplineWalkerBase::Spline)
        .field("Clamping", &SplineWalkerBase::Clamping)
        .field("SetOrientation", &SplineWalkerBase::SetOrientation)
        .field("FastInterpolation", &SplineWalkerBase::FastInterpolation)
        .field("Speed", &SplineWalkerBase::Speed)
        .field("Forward", &SplineWalkerBase::Forward)
        .field("UpdateIn", &SplineWalkerBase::UpdateIn);
}

}  // namespace quarn::game
