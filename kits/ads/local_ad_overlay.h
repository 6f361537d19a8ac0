#pragma once
// The local provider's face on screen: drives its countdown and delivers its notifications each
// frame, and shows its banner strip and pages. Lives on an object kept across scene loads.
#include "engine/core/component.h"

namespace quarn::ads {

class LocalAdProvider;

class LocalAdOverlay : public Component {
public:
    LocalAdProvider* provider = nullptr;  // a world service: outlives every object

    void update() override;
};

}  // namespace quarn::ads
