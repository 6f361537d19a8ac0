#pragma once
// `quarn prefs dump | get KEY | set KEY int|float|string VALUE`: the preference store from a shell.
#include <iosfwd>
#include <string>
#include <vector>

namespace quarn {
class Log;
}

namespace quarn::app {

// Returns the exit status: 0 done, 1 no such key, 2 a bad command line.
int runPrefsTool(const std::vector<std::string>& command, const std::string& dataFolder, Log& log, std::ostream& out,
                 std::ostream& err);

}  // namespace quarn::app
