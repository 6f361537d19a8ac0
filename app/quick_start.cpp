/*
 * Turns a play request given as text into a running fight and reports how fights end. The text is
 * parsed into a mode and level, and the level can be checked against the gameplay scene's JSON
 * without building that scene. Starting loads two scenes in turn and hands the choice over through
 * the static game configuration, not as an argument. Reporting hangs on a world service that
 * announces each fight's end.
 */
#include "app/quick_start.h"

#include "engine/core/world.h"
#include "engine/scene/build_list.h"
#include "engine/scene/json_text.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/loading_screen.h"
#include "game/mission/fight_end.h"
#include "game/state/game_configuration.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quarn::app {

// The error is filled in before any test, so each early return already carries it; only the two
// successes clear it. Royale gets level 0, which no campaign request can have.
std::optional<PlayRequest> parsePlayRequest(const std::string& text, std::string& error) {
    constexpr std::string_view kCampaign = "campaign:";
    constexpr std::string_view kRoyale = "royale";
    error = fmt::format("expected royale, or campaign:N with N a level number from 1, not '{}'", text);
    if (text == kRoyale) {
        error.clear();
        return PlayRequest{game::GameMode::BattleRoyale, 0};
    }
    if (text.rfind(kCampaign, 0) != 0) return std::nullopt;
    const char* begin = text.data() + kCampaign.size();
    const char* end = text.data() + text.size();
    int level = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, level);
    // Requiring ptr to reach the end refuses "campaign:3x", where parsing stops at the x; ec
    // catches a number too large for int.
    if (begin == end || ec != std::errc() || ptr != end || level < 1) return std::nullopt;
    error.clear();
    return PlayRequest{game::GameMode::Campaign, level};
}

namespace {

// The length of the level list of the first LevelsManager among the objects and their children.
std::optional<int> levelListIn(const nlohmann::json& objects) {
    if (!objects.is_array()) return std::nullopt;
    for (const auto& object : objects) {
        if (!object.is_object()) continue;
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.is_object() && component.value("type", "") == "LevelsManager") {
                // value() returns a copy, which this const reference keeps alive.
                const auto& fields = component.value("fields", nlohmann::json::object());
                if (fields.contains("levels") && fields["levels"].is_array()) return static_cast<int>(fields["levels"].size());
            }
        // Depth first: an object's own components come before its children, and those before its
        // next sibling. A LevelsManager without a levels array doesn't end the search.
        if (auto found = levelListIn(object.value("children", nlohmann::json::array()))) return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> campaignLevelsInContent(const std::string& contentFolder) {
    const auto list = readBuildList((std::filesystem::path(contentFolder) / "scenes" / "build_list.json").string(), nullptr);
    if (!list || static_cast<int>(list->scenes.size()) <= game::kGameplayScene) return std::nullopt;
    std::ifstream in(list->scenes[game::kGameplayScene].file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json scene;
    // Copying through rdbuf() leaves the state of `in` alone, so `!in` means that the file did not
    // open.
    if (!in || !parseJsonText(text.str(), scene, nullptr) || !scene.is_object()) return std::nullopt;
    return levelListIn(scene.value("objects", nlohmann::json::array()));
}

std::string unplayableRequest(const PlayRequest& request, const std::string& contentFolder) {
    const std::optional<int> levels = campaignLevelsInContent(contentFolder);
    // An unknown level count lets the request through. With a count of 0 every campaign level is
    // refused, and the range reads "none".
    if (request.mode != game::GameMode::Campaign || !levels || request.level <= *levels) return {};
    const std::string range = *levels == 1 ? "1" : *levels == 0 ? "none" : fmt::format("1 to {}", *levels);
    return fmt::format("--play campaign:{}: the gameplay scene has {} level{} ({})", request.level, *levels,
                       *levels == 1 ? "" : "s", range);
}

void storeFightChoice(const PlayRequest& request) {
    game::GameConfiguration::gameMode = request.mode;
    // The battle royale plays no campaign level, and leaves the stored one where it was.
    if (request.mode == game::GameMode::Campaign) game::GameConfiguration::CurrentLevel(request.level);
}

// The start-up scene's set-up (the stored graphics quality included) runs as it is created; the
// gameplay scene replaces it before its wait for the menu has passed, so that wait never ends.
bool quickStart(World& world, const PlayRequest& request) {
    SceneManager* scenes = world.service<SceneManager>();
    if (!scenes || !scenes->loadScene(game::kStartupScene)) return false;
    // Stored after the start-up scene's set-up has run and before the gameplay scene loads, so the
    // choice is in place for it.
    storeFightChoice(request);
    return scenes->loadScene(game::kGameplayScene);
}

void printFightEnds(World& world, std::FILE* out, bool quitAfter) {
    // The service is shared: whoever needs it first adds it, and later users subscribe to the same
    // one.
    auto& reports = world.service<game::FightEndReports>() ? *world.service<game::FightEndReports>()
                                                           : world.addService<game::FightEndReports>();
    // The handler keeps a reference to the world and the bare `out` pointer, so both must outlive
    // the last fight. A second call would print each line twice.
    reports.ended.subscribe([&world, out, quitAfter](const game::FightEnd& end) {
        // ordered_json keeps the keys as written here, where plain json would sort them. Seconds
        // are rounded to hundredths: 83.456 becomes 83.46.
        const nlohmann::ordered_json line = {
            {"mode", end.mode == game::GameMode::Campaign ? "campaign" : "battleRoyale"},
            {"level", end.level},
            {"result", game::fightResultName(end.result)},
            {"kills", end.summary.enemiesKilled},
            {"headShots", end.summary.headShots},
            {"healthLeft", end.summary.healthRemaining},
            {"reward", end.reward},
            {"seconds", std::round(end.seconds * 100) / 100}};
        fmt::print(out, "{}\n", line.dump());
        // Flushed at once so that a program reading through a pipe gets each line as its fight
        // ends.
        std::fflush(out);
        if (quitAfter) world.requestQuit(0);
    });
}

}  // namespace quarn::app
