#pragma once
// One kind of the context button and the picture it shows for that kind; a list of them is set up in
// the HUD's scene.
#include "game/mission/mp_button_type.h"

#include <string>

namespace quarn::game {

struct MpButtonObject {
    MpButtonType Name = MpButtonType::Pickup;
    std::string Image;  // a sprite's name
};

}  // namespace quarn::game
