/*
 * Reads a JSON file into one AppSettings record and keeps that record as a service of the world.
 * The field names registered here are the keys the file may use, so reading needs no code for each
 * key. Callers go through appSettings: its first call loads the file, and later calls return the
 * same stored record.
 */
#include "game/menus/app_settings.h"

#include "game/state/game_world.h"

#include "engine/core/world.h"

#include "engine/scene/data_file.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectRecord<ads::LocalAdSettings>("LocalAdSettings")
        .field("interstitialAvailable", &ads::LocalAdSettings::interstitialAvailable)
        .field("rewardedVideoAvailable", &ads::LocalAdSettings::rewardedVideoAvailable)
        .field("videoSeconds", &ads::LocalAdSettings::videoSeconds);
    reflectRecord<AppSettings>("AppSettings")
        .field("storeDetailsPrefix", &AppSettings::storeDetailsPrefix)
        .field("developerPage", &AppSettings::developerPage)
        .field("privacyPage", &AppSettings::privacyPage)
        .field("applicationId", &AppSettings::applicationId)
        .field("adsAppKey", &AppSettings::adsAppKey)
        .field("adsTestKey", &AppSettings::adsTestKey)
        .field("localAds", &AppSettings::localAds);
    return true;
}();

}  // namespace

AppSettings AppSettings::load(const std::string& path, Log& log) {
    AppSettings settings;
    // One bad key costs only its own setting.
    DataFile file = DataFile::load(path);
    file.readEachKey(settings);
    for (const std::string& error : file.errors()) log.error("{}", error);
    return settings;
}

const AppSettings& appSettings(World& world) {
    if (auto* settings = world.service<AppSettings>()) return *settings;
    // The record is stored even when the load logged errors, so a bad file is reported once per
    // world and not read again at the next call.
    return world.addService<AppSettings>(AppSettings::load(contentPath(world, "settings.json"), world.log()));
}

}  // namespace quarn::game
