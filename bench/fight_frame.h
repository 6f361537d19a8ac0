#pragma once
// A campaign fight as a player starts it, for the fight benchmarks: the game's services over a fresh
// data folder, the quick start into the gameplay scene, then the briefing's Ok, as a click would.
#include "app/game_services.h"
#include "app/quick_start.h"
#include "engine/core/world.h"
#include "engine/scene/scene_event.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/control/input_mode.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace quarn::bench {

// A data folder of its own, removed with the fight.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-fight-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline constexpr double kFightFrame = 1.0 / 60;

// Starts campaign level `level` in a world that has a window (drawn) or none (headless), with the
// on-screen controls showing. Empty on success, else what went wrong.
inline std::string startFight(World& world, const std::string& dataFolder, int level, Window* window) {
    world.log().setMinimumLevel(LogLevel::Warning);
    world.log().toStderr();
    if (dataFolder.empty()) return "no data folder";
    if (!app::addGameServices(world, dataFolder, std::string(QUARN_SOURCE_DIR) + "/content", window))
        return "the game's services did not start";
    world.addService<game::StartingInputMode>();
    if (!app::quickStart(world, app::PlayRequest{game::GameMode::Campaign, level})) return "the gameplay scene did not load";
    for (int i = 0; i < 600; ++i) {
        world.frame(kFightFrame);
        GameObject* ok = world.find("InGameUi/Popup/Dialog/Buttons/Button1");
        const Text* label = ok && !ok->transform().children().empty()
                                ? ok->transform().children().front()->gameObject().getComponent<Text>()
                                : nullptr;
        if (!label || label->text != "Ok" || !ok->getComponent<Button>()) continue;
        ok->getComponent<Button>()->onClick.invoke();
        for (int settle = 0; settle < 60; ++settle) world.frame(kFightFrame);  // the rifle is drawn
        return {};
    }
    return "the briefing never showed";
}

}  // namespace quarn::bench
