#pragma once
// What a mover along a path does when it runs past either end.
namespace quarn::spline {

enum class Clamping {
    Clamp,     // stop at the end
    Loop,      // carry on from the other end
    PingPong,  // turn round and come back
};

// Exact evaluation follows the curve itself; fast evaluation reads a table sampled once.
enum class Evaluation { Exact, Fast };

}  // namespace quarn::spline
