// Peak resident memory of the whole game in a window (offscreen where there is no display): one
// round of the soak's rotation, where the bot plays every campaign level in turn with battle royale
// matches between, in one process; and one whole match played through the drop into a won fight,
// as its QA script plays it. Each figure is printed against the 200 MB goal with how long the run
// took; the program fails when a run fails. The runs go on the real clock: about 25 minutes.
#include "bench/drawn_frames.h"
#include "bench/fight_frame.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace quarn::bench {
namespace {

constexpr double kGoalMb = 200;
constexpr const char* kRoundOfFights = "18";  // levels 1 to 10, one replayed, one quit, and six matches

struct Run {
    bool ok = false;
    double peakMb = 0;
    double seconds = 0;
};

std::string quarnProgram() {
    return (std::filesystem::path(ownExecutable()).parent_path().parent_path() / "bin" / "quarn").string();
}

// Runs the game with these arguments in an offscreen window, its output dropped; its own peak only.
Run runGame(std::vector<std::string> arguments) {
    ScratchFolder data;
    arguments.insert(arguments.begin(), {quarnProgram(), "--fresh-data", "--data-dir", data.path()});
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    Run run;
    if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakMb = double(usage.ru_maxrss) / 1024.0;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

bool report(const char* what, const Run& run) {
    if (!run.ok) {
        std::printf("%-58s the run failed after %.0f s\n", what, run.seconds);
        return false;
    }
    std::printf("%-58s %7.1f MB (goal at most %.0f MB) %s, the run took %.0f s\n", what, run.peakMb, kGoalMb,
                run.peakMb <= kGoalMb ? "met" : "MISSED", run.seconds);
    return true;
}

}  // namespace
}  // namespace quarn::bench

int main() {
    using namespace quarn::bench;
    std::printf("peak resident memory, windowed:\n");
    const bool round = report("campaign levels 1-10 and matches, by the bot",
                              runGame({"--play", "campaign:1", "--autoplay", "--seed", "2", "--soak", kRoundOfFights}));
    const bool match = report("a whole match, drop to the won fight",
                              runGame({"--drive", std::string(QUARN_SOURCE_DIR) + "/tests/e2e/royale_drop_keyboard.json"}));
    return round && match ? 0 : 1;
}
