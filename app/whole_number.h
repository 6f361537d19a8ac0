#pragma once
// A command-line text read as one number of type T, or nothing: trailing characters, overflow or a
// sign on an unsigned type refuse the whole text.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>

namespace quarn::app {

template <class T>
std::optional<T> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* end = text.data() + text.size();
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        // strtod rather than from_chars: the browser build's library has no floating-point from_chars.
        if (text.front() == ' ' || text.front() == '\t' || text.front() == '+') return std::nullopt;
        char* stop = nullptr;
        errno = 0;
        const double parsed = std::strtod(text.c_str(), &stop);
        if (stop != end || errno == ERANGE) return std::nullopt;
        value = static_cast<T>(parsed);
    } else {
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end) return std::nullopt;
    }
    return value;
}

}  // namespace quarn::app
