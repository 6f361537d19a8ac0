#pragma once
// Opens an outside address (the store page, the privacy policy) in the desktop's browser. Only
// http and https addresses are opened; anything else is refused with a log line.
#include <string_view>

namespace quarn {
class World;
}

namespace quarn::game {

bool isWebAddress(std::string_view address);
// True when the address was handed on (or, in a run without a desktop, logged).
bool openAddress(World& world, std::string_view address);

}  // namespace quarn::game
