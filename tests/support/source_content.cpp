// Every test program (and every quarn run it starts) reads content from the configured source tree,
// wherever the build folder lies; a QUARN_CONTENT already set is kept.
#include <cstdlib>

namespace {
const bool contentFromSource = [] { return ::setenv("QUARN_CONTENT", QUARN_SOURCE_DIR "/content", 0) == 0; }();
}  // namespace
