#pragma once
// --play: straight into a fight as the menu would start it, without the menus, and one line of JSON
// on standard output each time a fight ends.
#include "game/state/game_keys.h"

#include <cstdio>
#include <optional>
#include <string>

namespace quarn {
class World;
}

namespace quarn::app {

struct PlayRequest {
    game::GameMode mode = game::GameMode::Campaign;
    int level = 1;
};

// "campaign:N" with N a level number from 1; nothing, with `error` saying what was expected, otherwise.
std::optional<PlayRequest> parsePlayRequest(const std::string& text, std::string& error);
// How many campaign levels the gameplay scene of the content folder lists; nothing when the scene
// does not say (the fight itself then sends a missing level home).
std::optional<int> campaignLevelsInContent(const std::string& contentFolder);
// The one line a level the scene lacks gets ("--play campaign:11: the gameplay scene has 10 levels
// (1 to 10)"); empty when the request can be played.
std::string unplayableRequest(const PlayRequest& request, const std::string& contentFolder);
// Stores the mode and the level where the menu stores them.
void storeFightChoice(const PlayRequest& request);
// Runs the start-up scene's persistent set-up (first-run defaults, weapon stats, sound and ads),
// applies the stored graphics quality, stores the choice and loads the gameplay scene, all before the
// first frame. False when a scene fails.
bool quickStart(World& world, const PlayRequest& request);
// From now on, each fight's end prints one JSON line to `out`; with quitAfter the run then ends with status 0.
void printFightEnds(World& world, std::FILE* out, bool quitAfter);

}  // namespace quarn::app
