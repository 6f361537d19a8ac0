/*
 * Converts between UTF-8 bytes and code points and filters text as it is typed. Both decode and
 * appendTyped walk the bytes through next, which consumes at least one byte per call, so their
 * loops end even on broken input. decode keeps a replacement character for a bad sequence, while
 * appendTyped drops it and raises a flag. append is the reverse step for a single code point.
 */
#include "engine/ui/utf8.h"

namespace quarn::utf8 {

namespace {

constexpr char32_t kInvalid = 0xFFFD;

// Decodes one code point at text[i], advancing i; ok is false for a broken or overlong sequence.
char32_t next(std::string_view text, std::size_t& i, bool& ok) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    ok = true;
    if (lead < 0x80) return lead;
    // Leads 0x80 to 0xC1 get -1: they are continuation bytes or could start only an overlong pair.
    // Leads from 0xF5 up match the 0xE0 test here and are refused on the next line.
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF5) return ok = false, kInvalid;
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it starts the next sequence: E2 41 gives one
        // failure and then the letter A.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return ok = false, kInvalid;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    const bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return ok = false, kInvalid;
    return c;
}

}  // namespace

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    bool ok = true;
    for (std::size_t i = 0; i < text.size();) out.push_back(next(text, i, ok));
    return out;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    }
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

Cleaned appendTyped(std::string_view current, std::string_view typed, std::size_t limit) {
    Cleaned result{std::string(current)};
    std::size_t count = length(current);
    bool ok = true;
    for (std::size_t i = 0; i < typed.size();) {
        const char32_t c = next(typed, i, ok);
        if (!ok || isControl(c)) {
            result.rejected = true;
            continue;
        }
        // Tested after the filter, so a dropped character at the limit does not set cut.
        if (limit != 0 && count >= limit) {
            result.cut = true;
            break;
        }
        append(result.text, c);
        ++count;
    }
    return result;
}

std::string dropLast(std::string_view text) {
    // For the bytes 61 C3 A9, end moves from 3 to 2 over the continuation byte, and the substring
    // then leaves out C3 as well, keeping 61. Empty text stays empty.
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end > 0 ? end - 1 : 0));
}

}  // namespace quarn::utf8
