// The HUD's enemy and kill counters: they show what the fight's tally announces, and nothing else.
#include "game/hud/in_game_ui_manager.h"

#include "engine/core/world.h"

namespace quarn::game {

void InGameUiManager::followCounts() {
    HudCounts& counts = HudCounts::of(world());
    counts_ = counts.changed.subscribe([this](const CounterValues& values) { showCounts(values); });
    if (const auto& last = counts.last()) showCounts(*last);
}

void InGameUiManager::showCounts(const CounterValues& values) {
    updateEnemies(values.totalEnemies, values.remainingEnemies);
    if (values.playerKills) updateEnemies(*values.playerKills);
}

void InGameUiManager::onDestroy() { HudCounts::of(world()).changed.unsubscribe(counts_); }

}  // namespace quarn::game
