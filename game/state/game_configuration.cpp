/*
 * Reads and writes persistent values through the current world's preference store, which is looked
 * up anew on each call, so the static methods cache nothing. Typed keys become storage names
 * first; without a store, writes are dropped. On top of that sit the game's rules: first-run
 * defaults, balances held at 0 or more, a cleared count that does not fall, and experience that
 * turns into rank.
 */
#include "game/state/game_configuration.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/reflection.h"
#include "game/state/game_world.h"

#include <algorithm>

namespace quarn::game {

namespace {

constexpr int kXpPerRank = 10;

// Without a store (a tool or test world without one) reads give their missing values.
int readInt(std::string_view key, int missing = 0) {
    auto* store = currentStore();
    return store ? store->getInt(key, missing) : missing;
}

void writeInt(std::string_view key, int value) {
    if (auto* store = currentStore()) store->setInt(key, value);
}

// A missing key and a missing store both give the text "null", not an empty string.
std::string readString(std::string_view key) {
    auto* store = currentStore();
    return store && store->hasKey(key) ? store->getString(key, "null") : std::string("null");
}

void writeString(std::string_view key, std::string_view value) {
    if (auto* store = currentStore()) store->setString(key, value);
}

// Initialising this constant is what registers the component type; no explicit call is needed.
const bool registered = [] {
    reflectComponent<GameConfiguration>("GameConfiguration");
    return true;
}();

}  // namespace

// The instance is looked up in the component's own world, but the defaults go to the current
// world's store, so this world must be current by now for them to reach its store. A duplicate
// runs the check too, and the marker key stops it from writing again.
void GameConfiguration::awake() {
    GameConfiguration* registered = instance.in(&world());
    if (!registered) {
        instance = this;
        world().keepAcrossLoads(gameObject());
    } else if (registered != this) {
        world().destroy(gameObject());
    }
    CheckForDefaultValues();
}

void GameConfiguration::CheckForDefaultValues() {
    // The marker reads 0 until the defaults are written; any other value protects what the player
    // has earned and chosen since.
    if (GetIntegerGameKeyValue(GameKey::defaultkey) != 0) return;
    SetIntegerGameKeyValue(GameKey::defaultkey, 1);
    AssignDefaultValues();
}

void GameConfiguration::AssignDefaultValues() {
    SetFloatGameKeyValue(GameKey::Volume, 1.0f);
    SetIntegerGameKeyValue(GameKey::Music, 0);
    SetIntegerGameKeyValue(GameKey::Sound, 0);
    SetIntegerGameKeyValue(GameKey::Dollars, 100);
    SetIntegerGameKeyValue(GameKey::Gold, 10);
    SetIntegerGameKeyValue(GameKey::playerXP, 0);
    SetIntegerGameKeyValue(PlayerStat::PlayerRank, 1);
    // Not the same entry as GameKey::playerXP above: the storage names differ in case, and
    // UpdateXp works on this one. Starting at 5, the fifth tick makes 10 and brings rank 2.
    SetIntegerGameKeyValue(PlayerStat::PlayerXp, 5);
    SetIntegerGameKeyValue(GameKey::selectedWeaponType, 0);
    SetStringGameKeyValue(PlayerStat::Playername, "Your Name");
    SetStringGameKeyValue(GameKey::primaryWeapon, "M4");
    SetStringGameKeyValue(GameKey::secondryWeapon, "M1911");
    SetIntegerGameKeyValue(kSelectedQualityKey, 2);
}

int GameConfiguration::GetIntegerGameKeyValue(GameKey keyname) { return readInt(keyName(keyname)); }
int GameConfiguration::GetIntegerGameKeyValue(PlayerStat keyname) { return readInt(keyName(keyname)); }
int GameConfiguration::GetIntegerGameKeyValue(std::string_view keyname) { return readInt(keyname); }
void GameConfiguration::SetIntegerGameKeyValue(GameKey keyName, int value) { writeInt(game::keyName(keyName), value); }
void GameConfiguration::SetIntegerGameKeyValue(PlayerStat keyname, int value) { writeInt(keyName(keyname), value); }
void GameConfiguration::SetIntegerGameKeyValue(std::string_view keyName, int value) { writeInt(keyName, value); }

void GameConfiguration::SetVariableIntegerGameKeyValue(GameKey keyName, int value) {
    // Added in 64 bits, so a large balance cannot overflow before the clamp. With 100 held, -150
    // gives -50 and stores 0; the caller is not told of the shortfall, so a price has to be
    // checked against the balance first.
    const long long sum = static_cast<long long>(GetIntegerGameKeyValue(keyName)) + value;
    SetIntegerGameKeyValue(keyName, static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX)));
}

float GameConfiguration::GetFloatGameKeyValue(GameKey keyName) {
    auto* store = currentStore();
    return store ? store->getFloat(game::keyName(keyName), 0.0f) : 0.0f;
}

void GameConfiguration::SetFloatGameKeyValue(GameKey keyName, float value) {
    if (auto* store = currentStore()) store->setFloat(game::keyName(keyName), value);
}

std::string GameConfiguration::GetStringGameKeyValue(GameKey keyName) { return readString(game::keyName(keyName)); }
std::string GameConfiguration::GetStringGameKeyValue(PlayerStat keyName) { return readString(game::keyName(keyName)); }
void GameConfiguration::SetStringGameKeyValue(GameKey keyName, std::string_view value) { writeString(game::keyName(keyName), value); }
void GameConfiguration::SetStringGameKeyValue(PlayerStat keyName, std::string_view value) { writeString(game::keyName(keyName), value); }

bool GameConfiguration::HasKey(GameKey keyName) { return HasKey(game::keyName(keyName)); }
bool GameConfiguration::HasKey(std::string_view keyName) {
    auto* store = currentStore();
    return store && store->hasKey(keyName);
}

int GameConfiguration::CurrentLevel() { return readInt(kCurrentLevelKey, 1); }
void GameConfiguration::CurrentLevel(int level) { writeInt(kCurrentLevelKey, level); }

int GameConfiguration::LevelsCleared(GameMode mode) {
    // Runs in every mode, so even a call made just to look up the count moves experience and
    // perhaps rank.
    UpdateXp();
    return mode == GameMode::Campaign ? readInt(kLevelsClearedKey) : 0;
}

void GameConfiguration::LevelsCleared(GameMode mode, int cleared) {
    if (mode != GameMode::Campaign) return;
    writeInt(kLevelsClearedKey, std::max(cleared, readInt(kLevelsClearedKey)));
}

// One outcome, one commit: a crash between the two writes would count the level cleared and lose its pay.
void GameConfiguration::RecordFightOutcome(GameMode mode, int clearedLevel, int reward) {
    const auto record = [&] {
        // The two-argument overload only stores, so recording a fight adds no experience. Outside
        // Campaign it returns without writing, and the reward is still added.
        if (clearedLevel > 0) LevelsCleared(mode, clearedLevel);
        SetVariableIntegerGameKeyValue(GameKey::Dollars, reward);
    };
    if (auto* store = currentStore()) store->inOneCommit(record);
}

// After a promotion experience restarts at 1, not 0: nine ticks take it from 1 to 10, which stores
// 1 again and adds a rank.
void GameConfiguration::UpdateXp() {
    const int xp = GetIntegerGameKeyValue(PlayerStat::PlayerXp) + 1;
    SetIntegerGameKeyValue(PlayerStat::PlayerXp, xp);
    if (xp != kXpPerRank) return;
    SetIntegerGameKeyValue(PlayerStat::PlayerXp, 1);
    SetIntegerGameKeyValue(PlayerStat::PlayerRank, GetIntegerGameKeyValue(PlayerStat::PlayerRank) + 1);
}

namespace {
// Services are found by type, so the event gets a type of its own.
struct ClickRequests {
    Event<> event;
};
}  // namespace

// Whoever comes first, subscriber or button, creates the event, so their order does not matter.
Event<>& GameConfiguration::clickRequested(World& world) {
    auto* existing = world.service<ClickRequests>();
    return (existing ? *existing : world.addService<ClickRequests>()).event;
}

void GameConfiguration::PlayButtonSound() {
    // Read at each press, so a changed switch counts from the next click.
    if (GetIntegerGameKeyValue(GameKey::Sound) == 0) return;
    if (World* world = currentWorld()) clickRequested(*world).invoke();
}

}  // namespace quarn::game
