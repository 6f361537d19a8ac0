#pragma once
// A world with a fresh preference store in a temporary folder, made current for the game's facades.
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/state/game_world.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace quarn::testing {

class StoreWorld : public ::testing::Test {
protected:
    StoreWorld() : prefs(&world.addService<PreferenceStore>(folder_.path(), world.log())) {}
    const std::string& folder() const { return folder_.path(); }

    TempFolder folder_;
    World world;
    PreferenceStore* prefs;

private:
    game::CurrentWorldScope scope_{world};
};

}  // namespace quarn::testing
