#pragma once
// The local provider's face on screen: a canvas above every other with the banner strip, the
// interstitial page and its close button, and the rewarded-video page with its countdown and a
// skip button. Each frame it drives the provider's countdown and notifications and shows its state.
// Lives on an object kept across scene loads.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace quarn {
class Text;
}

namespace quarn::ads {

class LocalAdProvider;

class LocalAdOverlay : public Component {
public:
    static constexpr int kSortOrder = 1000;  // above the game's own canvases

    LocalAdProvider* provider = nullptr;  // a world service: outlives every object

    void awake() override;
    void update() override;

private:
    void build();
    void show();

    Ref<GameObject> banner_, interstitial_, video_;
    Ref<Text> countdown_;
};

}  // namespace quarn::ads
