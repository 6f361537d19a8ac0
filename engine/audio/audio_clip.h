#pragma once
// A sound: mono samples in -1..1 at a sample rate, shared by every voice that plays it.
#include <string>
#include <vector>

namespace quarn {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    double length() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace quarn
