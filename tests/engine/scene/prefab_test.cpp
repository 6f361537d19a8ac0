/*
 * Exercises prefab files in two ways: placed by scene text through loadSceneText, and spawned in a
 * running world through PrefabLibrary. The fixture writes a crate and a cart carrying that crate
 * to a temporary folder, and registers the folder with a World so that prefab paths can be
 * resolved. Values come in layers: the innermost prefab's own, then the overrides of each prefab
 * around it, then those of the scene's instance. Some tests follow single values through these
 * layers; others pin down error messages and the reuse of one template between spawns.
 */
#include "engine/scene/content_folder.h"
#include "engine/scene/prefab_library.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/scene/fixture_components.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quarn {
namespace {

using namespace quarn::testing;

// A crate with a lid; its Kitchen points at its own lid and counts 1 unless told otherwise.
constexpr const char* kCrate = R"({
  "name": "Crate", "tag": "Loot",
  "transform": {"scale": [2, 2, 2]},
  "components": [{"type": "Kitchen", "fields": {"count": 1, "label": "crate", "other": "Lid", "target": "Lid"}}],
  "children": [{"name": "Lid", "components": [{"type": "SpecialTarget", "fields": {"armour": 3}}]}]
})";

// A cart carrying a crate, telling the crate's lid to be harder.
constexpr const char* kCart = R"({
  "name": "Cart",
  "components": [{"type": "Target"}],
  "children": [{"prefab": "prefabs/crate.json", "name": "Load", "transform": {"position": [0, 1, 0]},
                "overrides": [{"path": "Lid", "component": "SpecialTarget", "fields": {"armour": 7}},
                              {"component": "Kitchen", "fields": {"count": 2}}]}]
})";

// The leading :: is needed: inside namespace quarn a plain testing would name quarn::testing, not
// GoogleTest's namespace.
class Prefabs : public ::testing::Test {
protected:
    void SetUp() override {
        world.addService<ContentFolder>(ContentFolder{folder.path()});
        folder.write("prefabs/crate.json", kCrate);
        folder.write("prefabs/cart.json", kCart);
    }
    // Wraps a JSON array of objects into a whole scene and loads it into a new scene of the shared
    // world. The error text is copied out only when the caller asks for it.
    bool load(const std::string& objects, std::string* error = nullptr) {
        std::string e;
        const bool ok = loadSceneText(world, world.createScene(), "level.json", R"({"objects": )" + objects + "}", &e);
        if (error) *error = e;
        return ok;
    }
    // Declared before the world, so it is destroyed after it and the folder object outlives the
    // world that uses its path.
    TempFolder folder;
    World world;
};

// A gives little of its own and B nearly everything, so comparing the two shows which values come
// from the prefab and which from the instance. Both come from the same crate, so a reference or
// value leaking from one instance into the other would show as well.
TEST_F(Prefabs, InstancesTakeTheirOwnNamePoseAndOverridesAndPointInsideThemselves) {
    ASSERT_TRUE(load(R"([
      {"prefab": "prefabs/crate.json", "name": "A", "transform": {"position": [5, 0, 0]}},
      {"prefab": "prefabs/crate.json", "name": "B", "tag": "Heavy", "active": false,
       "overrides": [{"component": "Kitchen", "fields": {"count": 9, "loot": {"item": "gold"}}},
                     {"path": "Lid", "component": "Target", "fields": {"hits": 4}}],
       "components": [{"type": "Target"}],
       "children": [{"name": "Extra"}]},
      {"name": "Shelf", "children": [{"prefab": "prefabs/crate.json"}]}
    ])"));
    GameObject* a = world.find("A");
    // B is loaded with active false, hence findAnywhere here where A needs only find.
    GameObject* b = world.findAnywhere("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // A's transform gives a position and no scale. The two are merged key by key, so the crate's
    // scale of 2 must survive.
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(a->transform().localScale(), glm::vec3(2, 2, 2)) << "what the instance does not give stays the prefab's";
    EXPECT_EQ(a->tag, "Loot");
    EXPECT_EQ(b->tag, "Heavy");
    EXPECT_FALSE(b->activeSelf());
    EXPECT_NE(world.findAnywhere("Shelf/Crate/Lid"), nullptr) << "an instance without a name keeps the prefab's";

    const Kitchen* ka = a->getComponent<Kitchen>();
    const Kitchen* kb = b->getComponent<Kitchen>();
    ASSERT_NE(ka, nullptr);
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(ka->count, 1);
    EXPECT_EQ(kb->count, 9);
    EXPECT_EQ(kb->label, "crate") << "fields the override leaves alone keep the prefab's values";
    EXPECT_EQ(kb->loot.item, "gold");
    // The crate says just "Lid", and two lids exist in the world. The path has to be resolved from
    // each instance's own root for these two checks to hold.
    EXPECT_EQ(ka->other.get(), world.findAnywhere("A/Lid"));
    EXPECT_EQ(kb->other.get(), world.findAnywhere("B/Lid"));
    // The same path fills a component reference: the field asks for a Target, and the lid's
    // SpecialTarget qualifies because it derives from it.
    EXPECT_EQ(kb->target.get(), world.findAnywhere("B/Lid")->getComponent<SpecialTarget>());
    EXPECT_EQ(world.findAnywhere("B/Lid")->getComponent<SpecialTarget>()->hits, 4) << "an override may name a base type";
    EXPECT_EQ(world.findAnywhere("A/Lid")->getComponent<SpecialTarget>()->hits, 0);
    // The crate's root has only a Kitchen, so a Target found on B itself can come only from the
    // instance's components list.
    EXPECT_NE(b->getComponent<Target>(), nullptr) << "the instance's own components come after the prefab's";
    EXPECT_NE(world.findAnywhere("B/Extra"), nullptr);
}

TEST_F(Prefabs, NestedPrefabsApplyTheInnerOverridesFirstSoTheOuterOnesWin) {
    ASSERT_TRUE(load(R"([
      {"prefab": "prefabs/cart.json", "name": "Plain"},
      {"prefab": "prefabs/cart.json", "name": "Armoured",
       "overrides": [{"path": "Load/Lid", "component": "SpecialTarget", "fields": {"armour": 20}}]}
    ])"));
    // The lid's armour starts at 3 in the crate, and the cart's override makes it 7. Plain adds
    // nothing, so 7 stays; Armoured's override is applied last and makes it 20.
    EXPECT_EQ(world.findAnywhere("Plain/Load/Lid")->getComponent<SpecialTarget>()->armour, 7);
    EXPECT_EQ(world.findAnywhere("Armoured/Load/Lid")->getComponent<SpecialTarget>()->armour, 20);
    // The cart's second override has no path, so it applies to the root of the placed crate, here
    // named Load, and turns its count from 1 into 2.
    EXPECT_EQ(world.findAnywhere("Plain/Load")->getComponent<Kitchen>()->count, 2);
    EXPECT_EQ(world.findAnywhere("Plain/Load")->transform().localPosition(), glm::vec3(0, 1, 0));
    // The crate was renamed to Load and sits below another root, yet its "Lid" must still be
    // looked up from the crate's own root.
    EXPECT_EQ(world.findAnywhere("Plain/Load")->getComponent<Kitchen>()->other.get(), world.findAnywhere("Plain/Load/Lid"));
}

TEST_F(Prefabs, VariantsExtendAPrefabAndVariantsOfVariantsExtendThem) {
    // A strongbox is a crate with a harder lid and a lock; a vault box is a strongbox under another tag.
    folder.write("prefabs/strongbox.json", R"({"prefab": "prefabs/crate.json", "name": "Strongbox",
      "components": [{"type": "Target", "fields": {"hits": 1}}],
      "children": [{"name": "Lock"}],
      "overrides": [{"path": "Lid", "component": "SpecialTarget", "fields": {"armour": 9}},
                    {"component": "Kitchen", "fields": {"count": 5}}]})");
    // No name is given here, so only the scene's instance calls it Vault. The lock, the Target and
    // the count of 5 must come through from the strongbox.
    folder.write("prefabs/vault_box.json", R"({"prefab": "prefabs/strongbox.json", "tag": "Vault",
      "overrides": [{"component": "Kitchen", "fields": {"label": "vault"}}]})");
    ASSERT_TRUE(load(R"([
      {"prefab": "prefabs/strongbox.json", "transform": {"position": [1, 0, 0]}},
      {"prefab": "prefabs/vault_box.json", "name": "Vault",
       "overrides": [{"path": "Lid", "component": "SpecialTarget", "fields": {"armour": 30}}]}
    ])"));
    struct Case {
        const char* name;
        const char* tag;
        int armour, count;
        const char* label;
    };
    // Strongbox: tag and label from the crate, armour 3 raised to 9, count 1 raised to 5. Vault:
    // its own tag and label on top of that, the count of 5 inherited through the strongbox, and
    // the armour raised once more, from 9 to 30, by the scene.
    const Case cases[] = {{"Strongbox", "Loot", 9, 5, "crate"}, {"Vault", "Vault", 30, 5, "vault"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* box = world.find(c.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->tag, c.tag);
        EXPECT_EQ(box->transform().localScale(), glm::vec3(2, 2, 2)) << "the base prefab's transform";
        const Kitchen* kitchen = box->getComponent<Kitchen>();
        EXPECT_EQ(kitchen->count, c.count);
        EXPECT_EQ(kitchen->label, c.label);
        // The conditional keeps a missing lid from being dereferenced while the expected pointer
        // is worked out.
        EXPECT_EQ(kitchen->other.get(), box->transform().find("Lid") ? &box->transform().find("Lid")->gameObject() : nullptr)
            << "references inside the base still start at the instance's root";
        EXPECT_EQ(world.findAnywhere(std::string(c.name) + "/Lid")->getComponent<SpecialTarget>()->armour, c.armour);
        EXPECT_NE(world.findAnywhere(std::string(c.name) + "/Lock"), nullptr) << "the variant's own children";
        ASSERT_NE(box->getComponent<Target>(), nullptr) << "the variant's own components";
        EXPECT_EQ(box->getComponent<Target>()->hits, 1);
    }
    EXPECT_EQ(world.find("Strongbox")->transform().localPosition(), glm::vec3(1, 0, 0));

    folder.write("prefabs/loop_variant.json", R"({"prefab": "prefabs/loop_variant.json"})");
    // A second world takes the failing load, which keeps its error and leftovers out of the
    // fixture's world, used again for the spawn below.
    World w;
    w.addService<ContentFolder>(ContentFolder{folder.path()});
    std::string error;
    EXPECT_FALSE(loadSceneText(w, w.createScene(), "level.json", R"({"objects": [{"prefab": "prefabs/loop_variant.json"}]})", &error));
    EXPECT_NE(error.find("expected no prefab to place itself"), std::string::npos) << error;
    // Spawned without a scene's overrides, so the label "vault" can come only from the variant
    // file.
    const GameObject* spawned = PrefabLibrary::of(world).spawn("prefabs/vault_box.json", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(spawned, nullptr) << "a variant spawns like any prefab";
    EXPECT_EQ(spawned->getComponent<Kitchen>()->label, "vault");
}

// One broken input and the message it must give. The expected texts hold exact line and column
// numbers, so changing even a space in the JSON of a case means counting again.
struct BadPrefab {
    const char* name;
    const char* prefab;   // written to prefabs/bad.json (nothing when null)
    const char* objects;  // the scene's objects
    const char* error;    // the whole message up to its end, or its beginning when it ends in "..."
};

// Each message walks from the scene through every prefab entered, giving the place within each
// file. The line and column at the end belong to the innermost file, named after them when it is
// not the scene itself.
TEST_F(Prefabs, BrokenPrefabsGiveOneClearErrorNamingEveryFileOnTheWayAndLeaveNothingBehind) {
    folder.write("prefabs/loop_a.json", R"({"name": "A", "children": [{"prefab": "prefabs/loop_b.json"}]})");
    // The "./" is deliberate: the cycle must be noticed although the path is spelt differently,
    // and the expected message shows it without the dot.
    folder.write("prefabs/loop_b.json", R"({"name": "B", "children": [{"prefab": "prefabs/./loop_a.json"}]})");
    const std::string missing = folder.file("prefabs/none.json");
    const BadPrefab cases[] = {
        {"missing file", nullptr, R"([{"prefab": "prefabs/none.json"}])", "..."},
        {"not a path", nullptr, R"([{"prefab": 7}])",
         "scene file 'level.json': at /objects/0/prefab: expected the prefab file's path in the content folder, found 7 (line 1, column 25)"},
        {"unknown instance key", nullptr, R"([{"prefab": "prefabs/crate.json", "overide": []}])",
         R"(scene file 'level.json': at /objects/0/overide: expected one of "prefab", "name", "tag", "layer", "active", "template", "keepAcrossLoads", "transform", "overrides", "components", "children"; found "overide" (line 1, column 58))"},
        {"cycle", nullptr, R"([{"prefab": "prefabs/loop_a.json"}])",
         "scene file 'level.json': at /objects/0: in prefab 'prefabs/loop_a.json' at /children/0: in prefab 'prefabs/loop_b.json' at "
         "/children/0/prefab: expected no prefab to place itself; found prefabs/loop_a.json -> prefabs/loop_b.json -> prefabs/loop_a.json"
         " (line 1, column 39 of prefabs/loop_b.json)"},
        {"bad field inside", "{\"name\": \"Bad\",\n \"components\": [{\"type\": \"Kitchen\", \"fields\": {\"speed\": true}}]}",
         R"([{"name": "Holder", "children": [{"prefab": "prefabs/bad.json"}]}])",
         "scene file 'level.json': at /objects/0/children/0: in prefab 'prefabs/bad.json' at /components/0/fields/speed: "
         "expected a number, found true (line 2, column 57 of prefabs/bad.json)"},
        {"reference inside to nothing", R"({"name": "Bad", "components": [{"type": "Kitchen", "fields": {"other": "Nobody"}}]})",
         R"([{"prefab": "prefabs/bad.json"}])",
         "scene file 'level.json': at /objects/0: in prefab 'prefabs/bad.json' at /components/0/fields/other: expected a path to "
         "an object of this scene or one kept across loads; nothing is at \"Nobody\" (line 1, column 72 of prefabs/bad.json)"},
        {"prefab not an object", "[1]", R"([{"prefab": "prefabs/bad.json"}])", "..."},
        {"override path to nothing", nullptr, R"([{"prefab": "prefabs/crate.json", "overrides": [{"path": "Lod", "component": "Target", "fields": {}}]}])",
         R"(scene file 'level.json': at /objects/0/overrides/0/path: expected a path from the instance's root to one of its objects; nothing is at "Lod" (line 1, column 70))"},
        {"override of a component not there", nullptr, R"([{"prefab": "prefabs/crate.json", "overrides": [{"component": "HookLogger", "fields": {}}]}])",
         "scene file 'level.json': at /objects/0/overrides/0/component: expected 'Crate' to have a HookLogger component (line 1, column 75)"},
        {"override of an unknown field", nullptr, R"([{"prefab": "prefabs/crate.json", "overrides": [{"component": "Kitchen", "fields": {"cont": 1}}]}])",
         R"(scene file 'level.json': at /objects/0/overrides/0/fields/cont: expected a field of Kitchen; it has no field "cont" (line 1, column 105))"},
    };
    for (const BadPrefab& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the log count separate. It also brings a new prefab
        // library, so that bad.json, rewritten between cases, is read again and not served from an
        // earlier template.
        World w;
        w.addService<ContentFolder>(ContentFolder{folder.path()});
        if (c.prefab) folder.write("prefabs/bad.json", c.prefab);
        // Counted before the scene is created, so anything the failed load leaves in the world
        // shows as a difference.
        const std::size_t before = w.objectCount();
        std::string error;
        // The wrapper counts towards the columns. In the "not a path" case it takes 12 characters
        // and [{"prefab": another 12, so the 7 stands at column 25. Positions point at the
        // offending value; for an unknown key, too, that is its value and not its name.
        EXPECT_FALSE(loadSceneText(w, w.createScene(), "level.json", std::string(R"({"objects": )") + c.objects + "}", &error));
        const std::string expected = c.error;
        // Only the bare marker "..." selects the comparison by beginning; any other expected text
        // must match to its last character.
        if (expected == "...") {
            EXPECT_TRUE(error.starts_with("scene file 'level.json': at /objects/0/prefab: expected a prefab file: '")) << error;
        } else {
            EXPECT_EQ(error, expected);
        }
        ASSERT_EQ(w.log().lines().size(), 1u);
        // One frame passes before counting, so objects that were only queued for destruction have
        // time to go.
        w.frame(0.016);
        EXPECT_EQ(w.objectCount(), before) << "nothing of the broken scene remains";
    }
}

TEST_F(Prefabs, SpawnedPrefabsAreLiveCopiesOfOneTemplateAtTheirPose) {
    PrefabLibrary& library = PrefabLibrary::of(world);
    GameObject* first = library.spawn("prefabs/crate.json", {1, 2, 3}, glm::quat(1, 0, 0, 0));
    // The first log line is added to the failure message, guarded because the log may be empty.
    ASSERT_NE(first, nullptr) << (world.log().lines().empty() ? "" : world.log().lines()[0]);
    // The file is read once: later spawns copy the template, whatever happened to the file.
    std::filesystem::remove(folder.file("prefabs/crate.json"));
    GameObject* second = library.spawn("prefabs/crate.json", {4, 5, 6}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(second, nullptr);
    // The template stays inactive behind the scenes of both spawns; neither its template mark nor
    // its inactivity may pass to the copies.
    for (GameObject* copy : {first, second}) {
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_FALSE(copy->isTemplate());
        EXPECT_EQ(copy->name, "Crate");
        const Kitchen* k = copy->getComponent<Kitchen>();
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(k->isActiveAndEnabled());
        // A reference copied unchanged would still point at the template's lid, so it has to be
        // redirected to the matching object within the copy.
        EXPECT_EQ(k->other.get(), &copy->transform().find("Lid")->gameObject()) << "a copy points at its own lid";
    }
    EXPECT_EQ(second->transform().position(), glm::vec3(4, 5, 6));

    // Asked for twice on purpose: both calls return null, but the failure is logged only the first
    // time. The count of 1 below also shows that the two good spawns logged nothing.
    EXPECT_EQ(library.spawn("prefabs/none.json", {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(library.spawn("prefabs/none.json", {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(world.log().lines().size(), 1u) << "one error line for a prefab that cannot be spawned";
}

}  // namespace
}  // namespace quarn
