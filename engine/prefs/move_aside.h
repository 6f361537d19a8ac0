#pragma once
// Keeps a damaged file for inspection instead of deleting it: renames it with a timestamp.
#include <string>

namespace quarn::prefs_detail {

// Renames path (and the SQLite journal files beside it) to "<path>.damaged-YYYYMMDD-HHMMSS";
// returns the new name of the main file, or empty when it could not be renamed.
std::string moveAside(const std::string& path);

}  // namespace quarn::prefs_detail
