#pragma once
// How the top bar writes the seconds left on a timed level: minutes and seconds, two digits each.
#include <string>

namespace quarn::game {

// Each part is rounded on its own, so a remainder of 59.6 s writes 60 in the seconds; nothing below
// zero is written.
std::string countdownText(float secondsLeft);

}  // namespace quarn::game
