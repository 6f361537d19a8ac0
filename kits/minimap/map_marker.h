#pragma once
// A mark on the minimap for the object it sits on; whoever owns the object shows or hides it, the
// minimap draws the marks that are shown.
#include "engine/core/component.h"

namespace quarn::minimap {

class MapMarker : public Component {
public:
    bool shown = false;
    void Show() { shown = true; }
    void Hide() { shown = false; }
};

}  // namespace quarn::minimap
