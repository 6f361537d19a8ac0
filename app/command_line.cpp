// The only file that includes CLI11: it is slow to compile.
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace quarn::app {

std::optional<int> parseCommandLine(int argc, char** argv, Options& options) {
    CLI::App cli{"quarn: a 3D shooter for touch screens and desktops"};
    cli.add_flag("--headless", options.headless, "Run without window, GL or audio, on a virtual clock");
    cli.add_option("--frame-time", options.frameTime, "Virtual seconds per headless frame")
        ->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--seconds", options.seconds, "Stop after this many virtual seconds")->check(CLI::NonNegativeNumber);
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of every random choice");
    cli.add_option("--data-dir", options.dataDir, "Data folder (default: $XDG_DATA_HOME/quarn)");
    cli.add_option("--content", options.contentDir, "Content folder (default: the one beside the program)");
    cli.add_flag("--fresh-data", options.freshData, "Empty the data folder before the run");
    cli.add_option("--drive", options.drive, "Run a QA driver script")->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--dump-scene", options.dumpScene, "Print the object tree of a build-index scene and exit")
        ->check(CLI::NonNegativeNumber);

    auto* prefs = cli.add_subcommand("prefs", "Read or write the preference store");
    prefs->add_option("command", options.prefsCommand, "dump (the default) | get KEY | set KEY int|float|string VALUE")
        ->expected(0, 4);
    prefs->add_option("--data-dir", options.dataDir, "Data folder");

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
    if (prefs->parsed() && options.prefsCommand.empty()) options.prefsCommand.push_back("dump");
    return std::nullopt;
}

}  // namespace quarn::app
