#pragma once
// Hands a web address to the desktop's browser through SDL (no shell involved). Present only in
// windowed runs; the caller checks the address is one it means to open.
#include <string>

namespace quarn {

class UrlOpener {
public:
    // False, with SDL's reason in *error, when the desktop could not open it.
    bool open(const std::string& address, std::string* error) const;
};

}  // namespace quarn
