#pragma once
// A panel with only the graphics quality row of the settings; applies the stored level when shown.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace quarn {
class Image;
}

namespace quarn::game {

class SelectQuality : public Component {
public:
    Color selected{1.0f, 0.55f, 0.1f, 1};
    Color notSelected{0.25f, 0.27f, 0.31f, 1};
    std::vector<Ref<Image>> buttonImage;

    void onEnable() override;
    void onClickQualityButton(int quality);
};

}  // namespace quarn::game
