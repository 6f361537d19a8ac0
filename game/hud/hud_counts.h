#pragma once
// What the HUD's counters read, announced by whoever keeps the fight's tally (the campaign level, the
// battle-royale match) each time it changes. The HUD follows this one event and never polls; the
// last values are kept, so a HUD made later shows them at once. One per world, made on first use.
#include "engine/core/event.h"
#include "engine/core/world.h"

#include <optional>

namespace quarn::game {

struct CounterValues {
    int totalEnemies = 0;
    int remainingEnemies = 0;        // the second number of the enemy counter, as the mode counts it
    std::optional<int> playerKills;  // the kill counter, in the modes that show one
};

class HudCounts {
public:
    static HudCounts& of(World& world) {
        if (auto* existing = world.service<HudCounts>()) return *existing;
        return world.addService<HudCounts>();
    }

    void announce(const CounterValues& values) {
        last_ = values;
        changed.invoke(values);
    }
    const std::optional<CounterValues>& last() const { return last_; }

    Event<const CounterValues&> changed;

private:
    std::optional<CounterValues> last_;
};

}  // namespace quarn::game
