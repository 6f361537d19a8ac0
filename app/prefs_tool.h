#pragma once
// `quarn prefs dump | get KEY | set KEY int|float|string VALUE`: the preference store from a shell.
#include <iosfwd>
#include <string>
#include <vector>

namespace quarn {
class Log;
}

namespace quarn::app {

// Returns the exit status: 0 done, 1 no such key or a value not stored, 2 a bad command line.
// A dump prints one row per key, key TAB type TAB value, with tabs, line breaks and backslashes in
// keys and texts escaped as \t, \n, \r and \\.
int runPrefsTool(const std::vector<std::string>& command, const std::string& dataFolder, Log& log, std::ostream& out,
                 std::ostream& err);

}  // namespace quarn::app
