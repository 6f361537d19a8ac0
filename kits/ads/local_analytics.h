#pragma once
// An analytics provider that needs no network: while collection is enabled it appends one JSON line
// per event, {"time", "name", "parameters"}, to a file (analytics.jsonl in the data folder); with
// no file named, events are dropped.
#include "kits/ads/analytics.h"

#include <map>
#include <string>

namespace quarn {
class Log;
}

namespace quarn::ads {

class LocalAnalytics : public Analytics {
public:
    LocalAnalytics(std::string path, Log& log) : path_(std::move(path)), log_(log) {}

    void setCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void setUserProperty(std::string_view name, std::string_view value) override;
    void setSessionTimeout(double seconds) override { sessionTimeout_ = seconds; }
    void logEvent(std::string_view name, const AnalyticsParameters& parameters = {}) override;

    const std::string& path() const { return path_; }
    std::string userProperty(std::string_view name) const;
    double sessionTimeout() const { return sessionTimeout_; }

private:
    std::string path_;
    Log& log_;
    bool enabled_ = false;
    bool warned_ = false;
    double sessionTimeout_ = 0;
    std::map<std::string, std::string, std::less<>> userProperties_;
};

}  // namespace quarn::ads
