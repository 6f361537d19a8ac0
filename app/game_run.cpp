#include "app/game_run.h"

#include "app/autoplay/autoplay_bot.h"
#include "app/content_folder.h"
#include "app/data_folder.h"
#include "app/game_services.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "app/prefs_tool.h"
#include "app/qa_driver.h"
#include "app/quick_start.h"
#include "app/scene_dump.h"
#include "app/soak/soak_watch.h"
#include "app/windowed_run.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_errors.h"
#include "game/control/input_mode.h"

#include <fmt/format.h>

#include <iostream>

namespace quarn::app {

namespace {

bool finished(const World& world, const Options& options) {
    // The cast is there only to reach time(); nothing is changed through it.
    auto& time = const_cast<World&>(world).time();
    if (options.frames && time.frameCount >= *options.frames) return true;
    // The small margin absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999, and without it --seconds 1 would run an eleventh frame.
    if (options.seconds && time.realtimeSinceStartup + 1e-9 >= *options.seconds) return true;
    return world.quitRequested();
}

void openLog(Log& log, const std::string& dataFolder) {
    log.toStderr();
    log.toFile(dataFolder + "/quarn.log");
}

// Needs neither a content folder nor a World, so it makes a Log of its own.
int runPrefs(const Options& options) {
    const auto dataFolder = prepareDataFolder(options.dataDir, options.freshData, std::cerr);
    if (!dataFolder) return 2;
    Log log;
    openLog(log, *dataFolder);
    return runPrefsTool(options.prefsCommand, *dataFolder, log, std::cout, std::cerr);
}

// After the game's services, so each frame the driver looks once input and the UI have run.
bool startDriving(World& world, const Options& options) {
    if (!addQaDriver(world, options.drive)) return false;
    if (!options.headless)
        world.service<QaDriver>()->setScreenshot([&world](const std::string& path) {
            // The renderer is looked up at each shot, and a missing one counts as a failed
            // screenshot.
            Renderer* renderer = world.service<Renderer>();
            return renderer && renderer->saveScreenshot(path);
        });
    return true;
}

// The start-up scene, or the scene file asked for, or straight into the fight asked for.
bool loadFirstScene(World& world, const Options& options) {
    if (!options.sceneFile.empty()) return loadSceneFile(world, options.sceneFile);
    if (options.play.empty()) return loadStartupScene(world);
    std::string error;
    const auto request = parsePlayRequest(options.play, error);
    // With a script, the script decides when to stop; in a soak, the soak does.
    printFightEnds(world, stdout, options.drive.empty() && !options.soak);
    return request && quickStart(world, *request);
}

// A level the scene lacks is a usage error; an open-ended headless fight is told to wait at its briefing.
std::optional<int> checkPlayRequest(const Options& options, const std::string& content) {
    if (options.play.empty()) return std::nullopt;
    std::string error;
    const auto request = parsePlayRequest(options.play, error);
    if (!request) return std::nullopt;  // the command line refused it already
    if (const std::string unplayable = unplayableRequest(*request, content); !unplayable.empty()) {
        fmt::print(stderr, "quarn: {}\n", unplayable);
        return 2;
    }
    const bool ends = !options.drive.empty() || options.autoplay || options.seconds || options.frames;
    if (options.headless && !ends)
        fmt::print(stderr, "quarn: this headless fight waits at the mission briefing until the run is stopped: "
                           "nothing taps its Ok without --drive or --autoplay; end it with --seconds or --frames\n");
    return std::nullopt;
}

// A headless run is a check (CI, scripts, the bot): a content fault it met fails it, even when the
// fight itself went well, since a broken file may leave soldiers invisible or effects missing.
int withContentFaults(World& world, int status) {
    const std::size_t faults = ContentErrors::countIn(world);
    if (faults == 0 || status != 0) return status;
    world.log().error("the headless run met {} content fault{} (logged above): it ends with status 1", faults,
                      faults == 1 ? "" : "s");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto status = parseCommandLine(argc, argv, options)) return *status;
    if (!options.prefsCommand.empty()) return runPrefs(options);
    const std::optional<std::string> content = findContentFolder(options.contentDir);
    if (!content) return 2;
    if (options.dumpScene) return dumpScene(*options.dumpScene, *content, std::cout, std::cerr);
    if (auto status = checkPlayRequest(options, *content)) return *status;

    const auto preparedFolder = prepareDataFolder(options.dataDir, options.freshData, std::cerr);
    if (!preparedFolder) return 2;
    const std::string& dataFolder = *preparedFolder;
    World world(options.seed);
    openLog(world.log(), dataFolder);
    world.log().info("quarn starting{}, data folder {}", options.headless ? " headless" : "", dataFolder);
    if (options.headless && !options.screenshot.empty()) {
        world.log().error("--screenshot {}: a headless run draws nothing; run without --headless "
                          "(with no display it draws offscreen)", options.screenshot);
        return 2;
    }
    Window* window = options.headless ? nullptr : openWindow(world, options.windowSize);
    if (!options.headless && !window) return 1;
    if (!addGameServices(world, dataFolder, *content, window)) return 1;
    if (options.touch) world.addService<game::StartingInputMode>();
    if (auto* input = world.service<Input>()) input->setDebugBindings(options.debugKeys);
    if (!options.drive.empty() && !startDriving(world, options)) return 2;
    if (options.autoplay) autoplay::addAutoplayBot(world, options.seed, options.skill);
    if (options.soak) {
        std::string error;
        const auto first = parsePlayRequest(options.play, error);
        addSoakWatch(world, *options.soak, first.value_or(PlayRequest{}), campaignLevelsInContent(*content).value_or(1));
    }
    if (!loadFirstScene(world, options)) return 1;
    const auto done = [&] { return finished(world, options); };
    if (window) return qaExitStatus(world, runWindowed(world, *window, options, done));
    return withContentFaults(world, qaExitStatus(world, runHeadless(world, options.frameTime, done)));
}

}  // namespace quarn::app
