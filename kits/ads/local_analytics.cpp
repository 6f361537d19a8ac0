/*
 * Appends each analytics event to a file as one JSON line, opening the file anew for every event
 * that is written. User properties are held in memory for lookup and do not enter the lines.
 */
#include "kits/ads/local_analytics.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <fmt/chrono.h>

#include <chrono>
#include <fstream>

namespace quarn::ads {

namespace {

std::string utcNow() {
    // Cutting to whole milliseconds gives the seconds three decimals, as in 12:00:05.250Z.
    const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    return fmt::format("{:%FT%T}Z", now);
}

}  // namespace

void LocalAnalytics::setUserProperty(std::string_view name, std::string_view value) {
    userProperties_[std::string(name)] = std::string(value);
}

std::string LocalAnalytics::userProperty(std::string_view name) const {
    auto it = userProperties_.find(name);
    // A property that was not set reads as an empty string, the same as one set to empty.
    return it == userProperties_.end() ? std::string() : it->second;
}

void LocalAnalytics::logEvent(std::string_view name, const AnalyticsParameters& parameters) {
    if (!enabled_ || path_.empty()) return;
    nlohmann::json line{{"time", utcNow()}, {"name", name}, {"parameters", nlohmann::json::object()}};
    // A key that occurs twice keeps its last value.
    for (const auto& [key, value] : parameters) line["parameters"][key] = value;
    std::ofstream file(path_, std::ios::app);
    if (!file) {
        // The warning is logged once per object, but later events still try to open the file.
        if (!warned_) log_.warning("Analytics events cannot be written to {}", path_);
        warned_ = true;
        return;
    }
    // Invalid UTF-8 in a name is replaced rather than thrown: an event never stops the game.
    file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace quarn::ads
