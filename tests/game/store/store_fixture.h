#pragma once
// A world with a fresh preference store in a temporary folder, made current for the game's facades.
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/state/game_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace quarn::testing {

class StoreWorld : public ::testing::Test {
protected:
    StoreWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarn-store-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        prefs = &world.addService<PreferenceStore>(folder_, world.log());
        scope_ = std::make_unique<game::CurrentWorldScope>(world);
    }
    ~StoreWorld() override {
        scope_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& folder() const { return folder_; }

    World world;
    PreferenceStore* prefs = nullptr;

private:
    std::string folder_;
    std::unique_ptr<game::CurrentWorldScope> scope_;
};

}  // namespace quarn::testing
