#pragma once
// Opacity and touch handling for a subtree: alpha multiplies down the tree; a group that does not
// block lets touches through to what lies below; a non-interactable group disables its controls.
#include "engine/ui/ui_component.h"

namespace quarn {

class CanvasGroup : public UiComponent {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;

    UiRole uiRole() const override { return UiRole::Group; }
};

}  // namespace quarn
