#pragma once
// A linear RGBA colour, each channel 0..1.
namespace quarn {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace quarn
