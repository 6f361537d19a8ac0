#include "game/menus/loading_percent.h"

#include <cmath>
#include <fmt/format.h>

namespace quarn::game {

std::string loadingPercentText(float progress) {
    const double percent = static_cast<double>(progress * 100.0f);  // single-precision product, as displayed
    const double hundredths = std::nearbyint(percent * 100.0);      // the default rounding mode: half to even
    std::string text = fmt::format("{:.2f}", hundredths / 100.0);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text + " %";
}

}  // namespace quarn::game
