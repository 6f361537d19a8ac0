#pragma once
// The bot's own seeded draws, apart from the world's, so its choices repeat for a seed and never
// shift the game's own sequence.
#include <cstdint>
#include <random>

namespace quarn::app::autoplay {

class BotDice {
public:
    explicit BotDice(std::uint64_t seed) : engine_(seed ^ 0x9e3779b97f4a7c15ull) {}
    // A value in [0, 1), the same on every platform for a seed.
    float unit() { return static_cast<float>(static_cast<double>(engine_() >> 11) * 0x1.0p-53); }
    float between(float low, float high) { return low + (high - low) * unit(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace quarn::app::autoplay
