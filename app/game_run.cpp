#include "app/game_run.h"

#include "app/data_folder.h"
#include "app/options.h"
#include "app/windowed_run.h"
#include "engine/core/world.h"

#include <fmt/format.h>

namespace quarn::app {

namespace {

bool finished(const World& world, const Options& options) {
    auto& time = const_cast<World&>(world).time();
    if (options.frames && time.frameCount >= *options.frames) return true;
    if (options.seconds && time.realtimeSinceStartup + 1e-9 >= *options.seconds) return true;
    return world.quitRequested();
}

int runHeadless(World& world, const Options& options) {
    while (!finished(world, options)) world.frame(options.frameTime);
    world.quit();
    return world.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto status = parseCommandLine(argc, argv, options)) return *status;

    const std::string dataFolder = prepareDataFolder(options.dataDir, options.freshData);
    World world(options.seed);
    world.log().toStderr();
    world.log().toFile(dataFolder + "/quarn.log");
    world.log().info("quarn starting{}, data folder {}", options.headless ? " headless" : "", dataFolder);
    if (!options.headless) return runWindowed(world, options, [&] { return finished(world, options); });
    addHeadlessMediaServices(world);
    const int status = runHeadless(world, options);
    if (!options.screenshot.empty()) {
        world.log().error("--screenshot {}: a headless run draws nothing; run without --headless "
                          "(with no display it draws offscreen)", options.screenshot);
        return 1;
    }
    return status;
}

}  // namespace quarn::app
