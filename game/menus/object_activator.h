#pragma once
// Lets a scene event switch an object on or off (a page's OnShow starting its loader, say).
#include "engine/core/component.h"

namespace quarn::game {

class ObjectActivator : public Component {
public:
    // Switches the object this component sits on.
    void SetActive(bool active);
};

}  // namespace quarn::game
