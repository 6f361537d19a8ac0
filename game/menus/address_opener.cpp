/*
 * Checks an address before handing it to the desktop's opener, and tells the caller by its return
 * value whether it was passed on. openAddress stops at whatever isWebAddress rejects, so the
 * opener sees no other scheme.
 */
#include "game/menus/address_opener.h"

#include "engine/core/world.h"
#include "engine/platform/url_opener.h"

#include <algorithm>
#include <cctype>

namespace quarn::game {

namespace {

// The prefix has to be given in lower case, because only the text's characters are lowered before
// the comparison.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

}  // namespace

bool isWebAddress(std::string_view address) {
    std::size_t schemeLength = 0;
    if (startsWithIgnoringCase(address, "https://")) schemeLength = 8;
    else if (startsWithIgnoringCase(address, "http://")) schemeLength = 7;
    if (schemeLength == 0 || address.size() == schemeLength) return false;
    // No spaces or control characters: the address goes to the desktop's opener as one argument.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

bool openAddress(World& world, std::string_view address) {
    if (!isWebAddress(address)) {
        world.log().warning("Refused to open {:?}: only http and https addresses are opened", address);
        return false;
    }
    world.log().info("Opening address {}", address);
    const UrlOpener* opener = world.service<UrlOpener>();
    if (!opener) return true;  // a headless run only logs the address
    // Filled by the opener on failure, for the warning below.
    std::string error;
    if (opener->open(std::string(address), &error)) return true;
    world.log().warning("The desktop could not open {}: {}", address, error);
    return false;
}

}  // namespace quarn::game
