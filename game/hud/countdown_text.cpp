/*
 * Splits a time into whole minutes and a remainder and pads both with zeros, so 75.4 s gives
 * 01:15.
 */
#include "game/hud/countdown_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quarn::game {

std::string countdownText(float secondsLeft) {
    const float left = std::max(secondsLeft, 0.0f);
    const auto minutes = static_cast<long>(std::round(std::floor(left / 60.0f)));
    const auto seconds = static_cast<long>(std::round(std::fmod(left, 60.0f)));
    // Two digits is a minimum: 6000 s prints 100:00.
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

}  // namespace quarn::game
