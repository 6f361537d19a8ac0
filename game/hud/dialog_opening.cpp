/*
 * Counts unscaled time up to seconds and writes the progress to a CanvasGroup as alpha, holding
 * interactable off until the count is complete. restart zeroes the count and applies it at once;
 * update carries it on and leaves the group alone once opened.
 */
#include "game/hud/dialog_opening.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/canvas_group.h"

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<DialogOpening>("DialogOpening")
        .field("seconds", &DialogOpening::seconds)
        .field("group", &DialogOpening::group);
    return true;
}();
}  // namespace

void DialogOpening::awake() {
    if (!group) group = gameObject().getComponent<CanvasGroup>();
}

void DialogOpening::update() {
    if (opened()) return;
    elapsed_ += time().unscaledDeltaTime;
    apply();
}

void DialogOpening::restart() {
    elapsed_ = 0;
    apply();
}

void DialogOpening::apply() {
    CanvasGroup* g = group.get();
    if (!g) return;
    // At the default 0.2 s, 0.05 s elapsed gives alpha 0.25; a zero duration skips the division
    // and shows the group in full.
    g->alpha = seconds > 0 ? math::clamp01(elapsed_ / seconds) : 1.0f;
    g->interactable = opened();
}

}  // namespace quarn::game
