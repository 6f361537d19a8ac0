#pragma once
// What the command line asked for.
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarn::app {

struct Options {
    bool headless = false;
    double frameTime = 1.0 / 60.0;            // virtual seconds per headless frame
    std::optional<double> seconds;            // stop after this much virtual time
    std::optional<std::int64_t> frames;       // stop after this many frames
    std::uint64_t seed = 0;
    std::string dataDir;                      // empty: the XDG data home's quarn/
    std::string contentDir;                   // empty: the content folder beside the program
    bool freshData = false;                   // start from an empty data folder (tests)
    std::string drive;                        // QA driver script
    std::string screenshot;                   // PNG of the last frame
    glm::ivec2 windowSize{1280, 720};         // pixels of the window (or offscreen surface)
    bool touch = false;                       // start fights with the on-screen controls
    bool debugKeys = false;                   // the developer's key bindings of content/input.json work
    std::string sceneFile;                    // a scene file to start in instead of the build list's first
    std::string play;                         // "campaign:N": straight into that fight
    bool autoplay = false;                    // the bot plays that fight
    float skill = 1;                          // how well the bot plays, 0..1
    std::optional<int> soak;                  // the bot plays this many fights in one process
    std::optional<int> dumpScene;             // print a build-index scene's tree and exit
    std::vector<std::string> prefsCommand;    // "prefs dump|get KEY|set KEY TYPE VALUE"
};

// Parses argv; on bad input prints one line to standard error and returns the exit status (2),
// on --help prints the usage and returns 0; otherwise returns nothing.
std::optional<int> parseCommandLine(int argc, char** argv, Options& options);

}  // namespace quarn::app
