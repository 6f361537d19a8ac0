#pragma once
// On the menu's loading page: starts loading the fight as soon as the page shows.
#include "engine/core/component.h"

namespace quarn::game {

class uiLoading : public Component {
public:
    void onEnable() override;
};

}  // namespace quarn::game
