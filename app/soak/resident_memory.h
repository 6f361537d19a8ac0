#pragma once
// The process's resident memory, as the system counts it.
#include <cstddef>

namespace quarn::app {

// Bytes resident now; 0 where the system does not say.
std::size_t residentBytes();

}  // namespace quarn::app
