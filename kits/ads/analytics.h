#pragma once
// What the game needs from an analytics SDK: named events with integer parameters, user properties.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarn::ads {

using AnalyticsParameters = std::vector<std::pair<std::string, int>>;

// The SDK's standard names.
inline constexpr std::string_view kSignUpMethodProperty = "sign_up_method";
inline constexpr std::string_view kLoginEvent = "login";

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void setSessionTimeout(double seconds) = 0;
    virtual void logEvent(std::string_view name, const AnalyticsParameters& parameters = {}) = 0;
};

}  // namespace quarn::ads
