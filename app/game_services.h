#pragma once
// The game's world: its services in frame order, then the start-up scene.
#include <string>

namespace quarn {
class Window;
class World;
}  // namespace quarn

namespace quarn::app {

// Input first (it applies the frame's device events), then the UI and physics that read it, then
// drawing and sound, then the preference store and the scene manager. Without a window the renderer
// is inert, the mixer runs without a device and scene loads build a fixed number of objects a frame
// (with one, as many as part of each frame's time allows). False (with the error logged) on bad content.
bool addGameServices(World& world, const std::string& dataFolder, const std::string& contentFolder, Window* window);

// Loads build-index scene 0 synchronously; false (with the error logged) when it cannot be loaded.
bool loadStartupScene(World& world);
// Loads a scene file from anywhere instead (previews, benchmarks, tests); false with the error logged.
bool loadSceneFile(World& world, const std::string& path);

}  // namespace quarn::app
