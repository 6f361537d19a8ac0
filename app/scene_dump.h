#pragma once
// `quarn --dump-scene N`: the object tree of a build-index scene, every component with its fields,
// in the scene-file format. The scene is built but never activated, so no game code runs.
#include <iosfwd>
#include <string>

namespace quarn::app {

// Returns the exit status: 0 printed, 1 the scene cannot be loaded, 2 no such build index (the
// error on err).
int dumpScene(int buildIndex, const std::string& contentFolder, std::ostream& out, std::ostream& err);

}  // namespace quarn::app
