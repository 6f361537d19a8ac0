#pragma once
// Everything a fight could leave behind that the engine and the game can count: objects,
// components, hooks, routines, physics and navigation entries, particles, voices, log sinks,
// event handlers and registered enemies. Two censuses taken at the same moment of two fights
// must be equal, or the later fight kept something of the earlier.
#include <cstddef>
#include <map>
#include <string>

namespace quarn {
class World;
}

namespace quarn::app {

using Census = std::map<std::string, std::size_t>;

Census census(World& world);
// "routines 45 (was 44), bodies 3 (was 2)"; empty when the two agree.
std::string censusChanges(const Census& before, const Census& now);

}  // namespace quarn::app
