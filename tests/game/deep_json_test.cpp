// Every JSON file the game reads refuses nesting deeper than the shared bound with a clear error,
// instead of running out of stack while it reads the file or words the error.
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/prefab_library.h"
#include "engine/scene/scene_loader.h"
#include "game/menus/app_settings.h"
#include "game/store/weapon_catalogue.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace quarn {
namespace {

constexpr const char* kTooDeep = "expected at most 512 levels of nested arrays and objects";

TEST(DeepJson, EveryDataFileRefusesNestingBeyondTheBound) {
    testing::TempFolder folder;
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string path = folder.write("deep.json", "{\"x\": " + deep + "}");
    struct Reader {
        const char* file;
        std::function<std::string(World&)> read;  // the error it gives
    };
    const Reader readers[] = {
        {"scene", [&](World& w) { std::string e; loadSceneText(w, w.createScene(), path, "{\"objects\": " + deep + "}", &e); return e; }},
        {"prefab", [&](World& w) {
             w.addService<ContentFolder>(ContentFolder{folder.path()});
             std::string e;
             PrefabLibrary::of(w).file("deep.json", &e);
             return e;
         }},
        {"build list", [&](World&) { std::string e; readBuildList(path, &e); return e; }},
        {"settings", [&](World& w) { game::AppSettings::load(path, w.log()); return w.log().lines().at(0); }},
        {"weapon catalogue", [&](World&) { return game::loadWeaponCatalogue(path).error; }},
        {"input bindings", [&](World& w) { Input(w).loadBindings(path); return w.log().lines().at(0); }},
    };
    for (const Reader& r : readers) {
        World world;
        const std::string error = r.read(world);
        EXPECT_NE(error.find(kTooDeep), std::string::npos) << r.file << ": " << error;
        EXPECT_NE(error.find("line 1, column "), std::string::npos) << r.file << ": " << error;
    }
}

}  // namespace
}  // namespace quarn
