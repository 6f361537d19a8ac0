#include "app/quick_start.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/loading_screen.h"
#include "game/mission/fight_end.h"
#include "game/state/game_configuration.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace quarn::app {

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
    if (begin == end || ec != std::errc() || ptr != end || level < 1) return std::nullopt;
    error.clear();
    return PlayRequest{game::GameMode::Campaign, level};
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
    storeFightChoice(request);
    return scenes->loadScene(game::kGameplayScene);
}

void printFightEnds(World& world, std::FILE* out, bool quitAfter) {
    auto& reports = world.service<game::FightEndReports>() ? *world.service<game::FightEndReports>()
                                                           : world.addService<game::FightEndReports>();
    reports.ended.subscribe([&world, out, quitAfter](const game::FightEnd& end) {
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
        std::fflush(out);
        if (quitAfter) world.requestQuit(0);
    });
}

}  // namespace quarn::app
