#pragma once
// The settings of this build that are not the player's: outside addresses, the application's
// identifier and the ad keys, read from content/settings.json rather than built in.
#include "kits/ads/local_ad_provider.h"

#include <string>

namespace quarn {
class Log;
class World;
}  // namespace quarn

namespace quarn::game {

struct AppSettings {
    std::string storeDetailsPrefix;  // the store's details address, completed by applicationId
    std::string developerPage;
    std::string privacyPage;
    std::string applicationId;
    std::string adsAppKey;
    std::string adsTestKey;  // replaces adsAppKey in test mode
    ads::LocalAdSettings localAds;

    // A missing or unreadable file gives one error line naming it, and empty settings; each key of
    // the wrong kind or unknown gives one line naming the key, and the other settings are kept.
    static AppSettings load(const std::string& path, Log& log);
};

// The world's settings, read on first use from its content folder (the source tree's in a world
// without one).
const AppSettings& appSettings(World& world);

}  // namespace quarn::game
