#pragma once
// The start-up scene's job: apply the stored graphics quality, show for two seconds, then load the menu.
#include "engine/core/component.h"

namespace quarn::game {

class Initializer : public Component {
public:
    static constexpr double kStartupDelay = 2.0;
    void onEnable() override;
};

}  // namespace quarn::game
