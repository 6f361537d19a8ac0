#pragma once
// The in-game loading screen's percentage text: progress x 100 rounded to two decimals (half to
// even), no trailing zeros, then " %" ("45.5 %", "90 %").
#include <string>

namespace quarn::game {

std::string loadingPercentText(float progress);

}  // namespace quarn::game
