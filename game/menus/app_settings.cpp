#include "game/menus/app_settings.h"

#include "game/state/game_world.h"

#include "engine/core/world.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace quarn::game {

namespace {

template <class T>
void read(const nlohmann::json& object, const char* key, T& into) {
    if (auto it = object.find(key); it != object.end()) into = it->get<T>();
}

}  // namespace

AppSettings AppSettings::load(const std::string& path, Log& log) {
    AppSettings settings;
    std::ifstream file(path);
    if (!file) {
        log.error("{}: the settings file cannot be read", path);
        return settings;
    }
    try {
        const auto json = nlohmann::json::parse(file);
        if (!json.is_object()) throw std::runtime_error("expected an object at the top");
        read(json, "storeDetailsPrefix", settings.storeDetailsPrefix);
        read(json, "developerPage", settings.developerPage);
        read(json, "privacyPage", settings.privacyPage);
        read(json, "applicationId", settings.applicationId);
        read(json, "adsAppKey", settings.adsAppKey);
        read(json, "adsTestKey", settings.adsTestKey);
        if (auto it = json.find("localAds"); it != json.end()) {
            read(*it, "interstitialAvailable", settings.localAds.interstitialAvailable);
            read(*it, "rewardedVideoAvailable", settings.localAds.rewardedVideoAvailable);
            read(*it, "videoSeconds", settings.localAds.videoSeconds);
        }
    } catch (const std::exception& e) {
        log.error("{}: bad settings file: {}", path, e.what());
        return AppSettings{};
    }
    return settings;
}

const AppSettings& appSettings(World& world) {
    if (auto* settings = world.service<AppSettings>()) return *settings;
    return world.addService<AppSettings>(AppSettings::load(contentPath(world, "settings.json"), world.log()));
}

}  // namespace quarn::game
