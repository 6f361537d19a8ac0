#pragma once
// Runs the quarn program (QUARN_BIN, set by ctest) with arguments and collects its standard output
// (and its standard error when asked for) and exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quarn::testing {

struct QuarnRun {
    int status = -1;
    std::string output;
};

inline bool haveQuarnBinary() { return std::getenv("QUARN_BIN") != nullptr; }

enum class Errors { Dropped, Collected };

inline QuarnRun runQuarn(const std::string& arguments, Errors errors = Errors::Dropped) {
    QuarnRun run;
    const std::string command = std::string(std::getenv("QUARN_BIN")) + " " + arguments +
                                (errors == Errors::Collected ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace quarn::testing
