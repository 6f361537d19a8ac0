#pragma once
// A mark on the minimap for the object it sits on; whoever owns the object shows or hides it, the
// minimap draws the marks that are shown, each in its kind's colour and shape.
#include "engine/core/component.h"

namespace quarn::minimap {

enum class MarkerKind { Enemy, Objective };

class MapMarker : public Component {
public:
    bool shown = false;
    MarkerKind kind = MarkerKind::Enemy;
    void Show() { shown = true; }
    void Hide() { shown = false; }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace quarn::minimap
