/*
 * Turns death reports into a short list of text lines that expire by themselves. In a
 * battle-royale match awake() subscribes to the deaths event, and each report passes through
 * killLine() into add(), which stamps an expiry time and redraws. update() drops expired lines
 * from the front of the queue, and once the fight has ended it empties the feed.
 */
#include "game/hud/kill_feed.h"

#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"
#include "game/mission/game_controller.h"
#include "game/state/game_configuration.h"
#include "kits/shooter/weapons/weapon_name.h"

#include <algorithm>

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<KillFeed>("KillFeed")
        .field("lines", &KillFeed::lines)
        .field("maxLines", &KillFeed::maxLines)
        .field("lineSeconds", &KillFeed::lineSeconds);
    return true;
}();
}  // namespace

// The order of the cases matters. A zone death names no killer even if the report carries one, and
// an explosion gets its own wording only when the attacker is unnamed. A named attacker's
// explosion falls through to the usual "killed" line.
std::string killLine(const shooter::DeathReport& death) {
    // The conditional makes a temporary string, which the const reference keeps alive until the
    // function returns.
    const std::string& victim = death.victimName.empty() ? std::string("Someone") : death.victimName;
    if (death.means == shooter::MeansOfDeath::Zone) return victim + " was caught outside the zone";
    if (death.attackerName.empty() && shooter::isExplosion(death.means)) return victim + " was killed by an explosion";
    const std::string killer = death.attackerName.empty() ? std::string("Someone") : death.attackerName;
    if (death.weapon == shooter::WeaponName::Unarmed) return killer + " killed " + victim;
    return killer + " killed " + victim + " with " + std::string(shooter::weaponText(death.weapon));
}

void KillFeed::awake() {
    // Returning before the subscription leaves deaths_ at 0, which onDestroy() reads as nothing to
    // unsubscribe.
    if (GameConfiguration::gameMode != GameMode::BattleRoyale) {
        gameObject().setActive(false);
        return;
    }
    deaths_ = shooter::ShooterEvents::of(world()).deaths.subscribe(
        [this](const shooter::DeathReport& death) { add(killLine(death)); });
    show();
}

void KillFeed::onDestroy() {
    if (deaths_) shooter::ShooterEvents::of(world()).deaths.unsubscribe(deaths_);
}

// The end screen takes the middle of the screen; the feed's long lines would run on under it.
bool KillFeed::fightOver() const {
    const GameController* fight = GameController::Instance.get();
    return fight && fight->ended();
}

void KillFeed::add(std::string line) {
    if (fightOver()) return;
    // New lines go to the back, so trimming from the front removes the oldest. With maxLines at 4
    // a fifth line pushes out the first; a limit of zero or less still keeps one.
    shown_.push_back({std::move(line), world().time().time + lineSeconds});
    while (static_cast<int>(shown_.size()) > std::max(maxLines, 1)) shown_.pop_front();
    show();
}

void KillFeed::update() {
    if (fightOver()) {
        // Checked so that the text is rewritten once, not on every frame after the fight.
        if (!shown_.empty()) clear();
        return;
    }
    const double now = world().time().time;
    // Only the front is tested, as lines queued with the same lineSeconds expire in the order they
    // came.
    if (shown_.empty() || shown_.front().until > now) return;
    while (!shown_.empty() && shown_.front().until <= now) shown_.pop_front();
    show();
}

void KillFeed::clear() {
    shown_.clear();
    show();
}

void KillFeed::show() {
    Text* text = lines.get();
    if (!text) return;
    std::string all;
    // The break goes before every line but the first, so the text has no blank line at either end.
    for (const Line& l : shown_) all += (all.empty() ? "" : "\n") + l.text;
    text->text = all;
}

}  // namespace quarn::game
