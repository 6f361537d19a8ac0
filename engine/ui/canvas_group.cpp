/*
 * Makes the group's settings available to reflection by name during static initialisation; the
 * group itself only stores them and reports its role.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("interactable", &CanvasGroup::interactable)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    return true;
}();
}  // namespace

}  // namespace quarn
