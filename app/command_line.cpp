// The only file that includes CLI11: it is slow to compile.
#include "app/options.h"
#include "app/quick_start.h"
#include "app/whole_number.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace quarn::app {

namespace {

// A finite number from low to high; the message names what was expected, readably.
CLI::Validator numberIn(double low, double high, std::string expected) {
    // The validator runs at parse time, after this function has returned, so it captures its
    // bounds and message by copy. An empty result accepts the text; anything else becomes the
    // error.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const auto value = wholeNumber<double>(text);
            if (value && std::isfinite(*value) && *value >= low && *value <= high) return {};
            return fmt::format("expected {}, not '{}'", expected, text);
        },
        "");
}

// A whole number that fits T and is at least 0.
template <class T>
CLI::Validator nonNegativeWhole(std::string expected) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const auto value = wholeNumber<T>(text);
            // For an unsigned T the comparison with 0 always holds, so a minus sign is refused
            // only if wholeNumber refuses it. The null test comes first because it guards the
            // dereference.
            if (value && *value >= 0) return {};
            return fmt::format("expected {}, not '{}'", expected, text);
        },
        "");
}

// "WIDTHxHEIGHT" within what a screen can be.
std::optional<glm::ivec2> windowSize(const std::string& text) {
    // Splits at the first lower-case x: "1280x720" gives 1280 and 720, while "1280X720" has no
    // split and yields nothing.
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = wholeNumber<int>(text.substr(0, x));
    const auto height = wholeNumber<int>(text.substr(x + 1));
    if (!width || !height || *width < 320 || *height < 240 || *width > 7680 || *height > 4320) return std::nullopt;
    return glm::ivec2(*width, *height);
}

// The largest finite double serves as an upper bound that no finite value exceeds, leaving the
// range open at the top.
constexpr double kForever = std::numeric_limits<double>::max();

}  // namespace

// Nothing returned means the caller goes on with the options; a number is the exit code, 0 after
// help and 2 after a bad command line. Options are filled in place, and one that is not given
// keeps the value the caller set.
std::optional<int> parseCommandLine(int argc, char** argv, Options& options) {
    CLI::App cli{"quarn: a 3D shooter for touch screens and desktops"};
    cli.add_flag("--headless", options.headless, "Run without window, GL or audio, on a virtual clock");
    cli.add_option("--frame-time", options.frameTime, "Virtual seconds per headless frame (0.0001 to 1)")
        ->check(numberIn(1e-4, 1.0, "a number of seconds from 0.0001 to 1"));
    cli.add_option("--seconds", options.seconds, "Stop after this many virtual seconds")
        ->check(numberIn(0, kForever, "a number of seconds, 0 or more"));
    cli.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(nonNegativeWhole<std::int64_t>("a whole number of frames, 0 or more"));
    cli.add_option("--seed", options.seed, "Seed of every random choice (0 to 18446744073709551615)")
        ->check(nonNegativeWhole<std::uint64_t>("a whole number from 0 to 18446744073709551615"));
    // The option is kept so its uses can be counted after parsing, which tells an empty name that
    // was given from no name at all.
    auto* dataDir = cli.add_option("--data-dir", options.dataDir, "Data folder (default: $XDG_DATA_HOME/quarn)");
    cli.add_option("--content", options.contentDir, "Content folder (default: the one beside the program)");
    cli.add_flag("--fresh-data", options.freshData, "Start from an empty data folder (removes only the game's own files)");
    cli.add_option("--drive", options.drive, "Run a QA driver script")->check(CLI::ExistingFile);
    cli.add_flag("--touch", options.touch, "Play with the on-screen controls (Delete switches to the keyboard and back)");
    cli.add_flag("--debug-keys", options.debugKeys, "Let the developer's keys work (S forces the next zone shrink)");
    cli.add_option("--scene", options.sceneFile, "Start in this scene file instead of the build list's first scene")
        ->check(CLI::ExistingFile);
    auto* play = cli.add_option("--play", options.play, "Skip the menus and play a fight: campaign:N (level N), or royale (the battle royale from its lobby)")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::string error;
                return parsePlayRequest(text, error) ? std::string() : error;
            },
            ""));
    // get_option throws for a name not yet added, so --scene has to be registered above this line.
    play->excludes(cli.get_option("--scene"));
    auto* autoplay = cli.add_flag("--autoplay", options.autoplay, "A bot plays the --play fight through the player's controls");
    autoplay->needs(play);
    // The needs form a chain: --skill asks for --autoplay, which asks for --play, so "--play
    // royale --autoplay --skill 0.5" passes and "--skill 0.5" alone is an error.
    cli.add_option("--skill", options.skill, "How well the --autoplay bot plays, 0 to 1 (default 1)")
        ->check(numberIn(0, 1, "a number from 0 to 1"))
        ->needs(autoplay);
    cli.add_option("--soak", options.soak, "The --autoplay bot plays this many fights in one run, through the end screens, and checks nothing grows")
        ->check(numberIn(1, 1e6, "a whole number of fights, 1 or more"))
        ->needs(autoplay);
    cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");
    cli.add_option_function<std::string>(
           "--window-size",
           [&options](const std::string& text) {
               const auto size = windowSize(text);
               // ValidationError is a kind of ParseError, so a bad size ends in the same handler
               // below as the failed checks, with exit code 2.
               if (!size) throw CLI::ValidationError("--window-size", "expected WIDTHxHEIGHT from 320x240 to 7680x4320, not '" + text + "'");
               options.windowSize = *size;
           },
           "Size of the window in pixels, WIDTHxHEIGHT (default 1280x720)");
    cli.add_option("--dump-scene", options.dumpScene, "Print the object tree of a build-index scene and exit")
        ->check(nonNegativeWhole<int>("a build index, 0 or more"));

    auto* prefs = cli.add_subcommand("prefs", "Read or write the preference store");
    // Four words make the longest command, as in "set KEY int 5", and none at all is allowed
    // because dump is filled in after parsing.
    prefs->add_option("command", options.prefsCommand, "dump (the default) | get KEY | set KEY int|float|string VALUE")
        ->expected(0, 4);
    auto* prefsDataDir = prefs->add_option("--data-dir", options.dataDir, "Data folder");

    // Both help exceptions derive from ParseError, so their handlers must stand before its own;
    // otherwise asking for help would be reported as an error and return 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", cli.help());
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        fmt::print("{}", cli.help("", CLI::AppFormatMode::All));
        return 0;
    } catch (const CLI::ParseError& e) {
        fmt::print(stderr, "quarn: {}\n", e.what());
        return 2;
    }
    // An empty folder name would quietly mean the default folder, the player's own data.
    if ((dataDir->count() > 0 || prefsDataDir->count() > 0) && options.dataDir.empty()) {
        fmt::print(stderr, "quarn: --data-dir: expected a folder, not an empty name\n");
        return 2;
    }
    // Filled in only when prefs was named, so without the subcommand the list stays as the caller
    // passed it.
    if (prefs->parsed() && options.prefsCommand.empty()) options.prefsCommand.push_back("dump");
    return std::nullopt;
}

}  // namespace quarn::app
