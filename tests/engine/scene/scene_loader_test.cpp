/*
 * Takes scene text through its whole life: loading into live objects, writing back as JSON,
 * loading that again, and failing on faulty input. Most tests use loadSceneText, which does
 * everything in one call; one uses SceneBuild directly to look at a scene that is built but not
 * yet activated. The good cases share the kitchen scene, while the broken ones are small texts
 * made to fail at a single place. Every load gets its own scene number from the world, which the
 * writer later needs to choose what to dump.
 */
#include "engine/core/math.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_writer.h"
#include "tests/engine/scene/fixture_components.h"
#include "tests/engine/scene/scene_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quarn {
namespace {

using namespace quarn::testing;
using nlohmann::json;

// Loads text that must be valid into a new scene and returns the scene's number. A failed load
// marks the test as failed but does not stop it, so callers still check the objects they look up.
int loadInto(World& world, const std::string& text, std::string* error = nullptr) {
    const int scene = world.createScene();
    std::string e;
    EXPECT_TRUE(loadSceneText(world, scene, "kitchen.json", text, &e)) << e;
    if (error) *error = e;
    return scene;
}

// Compares every value of the kitchen scene with its live counterpart, then fires the two events
// to show that the loaded calls are really connected.
TEST(SceneLoader, EveryKindOfFieldAndReferenceLoads) {
    World world;
    loadInto(world, kKitchenScene);
    GameObject* root = world.find("Root");
    ASSERT_NE(root, nullptr);
    GameObject* child = world.findAnywhere("Root/Child");
    GameObject* spawn = world.findAnywhere("Spawn");
    ASSERT_TRUE(child && spawn);

    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->layer, 11);
    EXPECT_EQ(root->transform().localPosition(), glm::vec3(1, 2, 3));
    // The rotation is stored as a quaternion, so the 90 degrees come back with a little float
    // noise.
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(root->transform().localScale(), glm::vec3(2));
    EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(spawn->isTemplate());
    EXPECT_EQ(world.find("Spawn"), nullptr) << "templates are found by nothing but their path";
    // An object kept across loads leaves the scene it was loaded with and belongs to the surviving
    // scene.
    EXPECT_EQ(world.findAnywhere("Keeper")->scene(), kSurvivingScene);
    EXPECT_FALSE(world.findAnywhere("Keeper")->getComponent<Target>()->enabled());

    const Kitchen& k = *root->getComponent<Kitchen>();
    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.count, -7);
    // The field is a float, so it must equal 0.1f; comparing with the double 0.1 would fail.
    EXPECT_EQ(k.speed, 0.1f);
    EXPECT_EQ(k.precise, 0.125);
    EXPECT_EQ(k.label, "hello");
    EXPECT_EQ(k.size, glm::vec2(1, 2));
    EXPECT_EQ(k.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(k.margins, glm::vec4(1, 2, 3, 4));
    EXPECT_NEAR(k.turn.z, 0.6f, 1e-6);
    EXPECT_NEAR(k.turn.w, 0.8f, 1e-6);
    // "#ff800040" is read in pairs as red, green, blue and alpha: ff is 255/255, 80 is 128/255, 00
    // is 0 and 40 is 64/255.
    EXPECT_EQ(k.tint, (Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}));
    EXPECT_EQ(k.mood, Mood::Angry);
    EXPECT_EQ(k.other.get(), child);
    // The file names only the object; the type of the field, a reference to Transform, decides
    // which part of it is taken.
    EXPECT_EQ(k.anchor.get(), &spawn->transform());
    EXPECT_EQ(k.target.get(), child->getComponent<SpecialTarget>());
    EXPECT_EQ(k.special.get(), child->getComponent<SpecialTarget>());
    EXPECT_EQ(k.loot.item, "gold");
    EXPECT_EQ(k.loot.spot.get(), spawn);
    EXPECT_EQ(k.numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(k.loots.size(), 2u);
    // The entry refers to Root, the very object that holds this Kitchen, so a component may point
    // back at its owner.
    EXPECT_EQ(k.loots[1].spot.get(), root);
    ASSERT_EQ(k.spots.size(), 3u);
    EXPECT_EQ(k.spots[0].get(), spawn);
    // A null in the array keeps its place as an empty reference, so the entries after it do not
    // move up.
    EXPECT_FALSE(k.spots[1]);

    auto& kitchen = *root->getComponent<Kitchen>();
    // Child is inactive, and the calls reach it all the same.
    kitchen.onClick.invoke();
    // Two calls receive the 0.5: SetFloat has no argument of its own and takes it, while SetInt
    // has the fixed argument 4 and ignores it.
    kitchen.onValue.invoke(0.5f);
    const auto& t = *child->getComponent<SpecialTarget>();
    EXPECT_EQ(t.hits, 1);
    EXPECT_EQ(t.lastText, "clicked");
    EXPECT_EQ(t.lastFloat, 0.5f) << "a call without its own argument gets the event's value";
    EXPECT_EQ(t.lastInt, 4);
    EXPECT_EQ(t.armour, 9);
}

// Equal up to float noise: rotations go through quaternions on the way.
bool nearlyEqual(const json& a, const json& b) {
    // Must come before the type check, because JSON keeps 1 and 1.0 as different types of number
    // although they mean the same value.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        // The sizes are already equal, so finding every key of a in b proves that both have the
        // same keys.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !nearlyEqual(*it, b[it.key()])) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!nearlyEqual(a[i], b[i])) return false;
        return true;
    }
    // Strings, booleans and null have no noise and must match exactly.
    return a == b;
}

// Compares the first dump with the dump of its reloaded copy instead of with the source text,
// since the writer may leave out defaults or spell a value differently.
TEST(SceneLoader, DumpLoadsBackAsTheSameScene) {
    World first;
    const int scene = loadInto(first, kKitchenScene);
    const std::string dump = writeScene(first, scene);
    // Fragments pin the spelling that a tolerant comparison would miss. The comma after 0.1 shows
    // that the float is written in short form, not as 0.10000000149.
    for (const char* fragment : {R"("mood": "Angry")", R"("tint": "#ff800040")", R"("speed": 0.1,)",
                                 R"("other": "Root/Child")", R"("component": "SpecialTarget")", R"("template": true)",
                                 R"("arg": "clicked")", R"("active": false)"})
        EXPECT_NE(dump.find(fragment), std::string::npos) << fragment << " missing from\n" << dump;

    // Keeper moved to the surviving objects when its scene activated; the dump of the scene lacks it.
    EXPECT_EQ(dump.find("Keeper"), std::string::npos);
    World second;
    const int again = loadInto(second, dump);
    const std::string redump = writeScene(second, again);
    // Both texts are printed on failure, as nearlyEqual only says that something differs.
    EXPECT_TRUE(nearlyEqual(json::parse(dump), json::parse(redump))) << dump << "\n---\n" << redump;
}

// Before activation the live state of the objects differs from what the file asked for. Passing
// the build to the writer makes the dump show the file's flags.
TEST(SceneLoader, DumpOfAnUnactivatedBuildShowsTheFileFlags) {
    World world;
    SceneBuild build(world, "kitchen.json", world.createScene());
    // The steps must run in this order, and the && keeps buildRest from running after a failed
    // parse.
    ASSERT_TRUE(build.parse(kKitchenScene) && build.buildRest());
    EXPECT_EQ(world.findAnywhere("Root")->activeInHierarchy(), false) << "nothing is live before activation";
    const json dump = json::parse(writeScene(world, build.scene(), &build));
    // Keeper is still counted here, because it moves to the surviving scene only on activation.
    ASSERT_EQ(dump["objects"].size(), 3u);
    // An object's "active" is written only when it is false, so a missing key means active.
    EXPECT_FALSE(dump["objects"][0].contains("active")) << "Root is active in the file";
    EXPECT_EQ(dump["objects"][2]["keepAcrossLoads"], true);
}

// One faulty input and the beginning of the message it must give.
struct BrokenFile {
    const char* name;
    std::string fields;  // the Kitchen's fields, or a whole file when it does not start with '"'
    std::string error;
};

// Puts the fields into a small scene, or returns the text unchanged if it does not start with a
// quote. The layout matters to the cases: Root has a Kitchen but no Target, and Child has a plain
// Target, so "target": "Root" and "special": "Root/Child" must both fail.
std::string kitchenWith(const std::string& fields) {
    if (!fields.starts_with("\"")) return fields;
    return R"({"objects": [{"name": "Root", "components": [{"type": "Kitchen", "fields": {)" + fields +
           R"(}}], "children": [{"name": "Child", "components": [{"type": "Target"}]}]}]})";
}

// The pointer to the Kitchen's fields in the scene made by kitchenWith; it must follow any change
// to that layout.
const std::string kAt = "scene file 'bad.json': at /objects/0/components/0/fields/";

// The cases go from the file as a whole, through the keys of an object, to field values,
// references and event calls. Each must stop at its first fault and point to it as exactly as
// possible, down to the element of an array.
TEST(SceneLoader, BrokenFilesGiveOneClearErrorAndLeaveNothingBehind) {
    // Some values sit just past a limit: 3000000000 is above the largest int, 1e39 fits a double
    // but not a float, and 8E4444 fits neither, so it already fails in the parser. The key "a/b~c"
    // appears as "a~1b~0c" in the pointer but unescaped in the explanation.
    const BrokenFile cases[] = {
        {"not json", R"({"objects": [)", "scene file 'bad.json': not valid JSON: parse error at line 1, column 14"},
        {"number beyond a double", R"({"objects": [], "x": 8E4444})",
         "scene file 'bad.json': not valid JSON: number overflow parsing '8E4444'"},
        {"not an object", "[]", R"(scene file 'bad.json': at the top level: expected an object {"objects": [...]}, found an array)"},
        {"no objects", "{}", R"(scene file 'bad.json': at the top level: expected "objects": an array of the scene's root objects)"},
        {"unknown top key", R"({"objects": [], "extra": 1})", R"(scene file 'bad.json': at /extra: expected only "objects"; found "extra")"},
        {"unknown object key", R"({"objects": [{"name": "A", "compnents": []}]})",
         R"(scene file 'bad.json': at /objects/0/compnents: expected one of "name", "tag", "layer", "active", "template", "keepAcrossLoads", "transform", "components", "children"; found "compnents")"},
        {"children not a list", R"({"objects": [{"name": "A", "children": {}}]})",
         "scene file 'bad.json': at /objects/0/children: expected an array of objects, found an object"},
        {"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})",
         "scene file 'bad.json': at /objects/0/layer: expected a layer from 0 to 31, found 40"},
        {"bad rotation", R"({"objects": [{"name": "A", "transform": {"rotation": [1, 2]}}]})",
         "scene file 'bad.json': at /objects/0/transform/rotation: expected Euler angles in degrees [x, y, z] or a quaternion [x, y, z, w], found an array"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         R"(scene file 'bad.json': at /objects/0/components/0/type: expected a component type; "Nope" is not one)"},
        {"unknown field", R"("sped": 1)", kAt + R"(sped: expected a field of Kitchen; it has no field "sped")"},
        {"escaped pointer", R"("a/b~c": 1)", kAt + R"(a~1b~0c: expected a field of Kitchen; it has no field "a/b~c")"},
        {"unknown enum name", R"("mood": "Happy")", kAt + R"(mood: expected a Mood name (Calm, Angry, Sleepy), found the string "Happy")"},
        {"string for int", R"("count": "7")", kAt + R"(count: expected a whole number from -2147483648 to 2147483647, found the string "7")"},
        {"int too big", R"("count": 3000000000)", kAt + "count: expected a whole number from -2147483648 to 2147483647, found 3000000000"},
        {"fraction for int", R"("count": 1.5)", kAt + "count: expected a whole number from -2147483648 to 2147483647, found 1.5"},
        {"bool for float", R"("speed": true)", kAt + "speed: expected a number, found true"},
        {"beyond a float", R"("speed": 1e39)", kAt + "speed: expected a number within a float's range, found 1e+39"},
        {"short vector", R"("offset": [1, 2])", kAt + "offset: expected an array of 3 numbers, found an array"},
        {"vector element", R"("offset": [1, "2", 3])", kAt + R"(offset/1: expected a number, found the string "2")"},
        {"bad colour", R"("tint": "#12345")",
         kAt + R"(tint: expected a colour as "#rrggbb", "#rrggbbaa" or [r, g, b, a] from 0 to 1, found the string "#12345")"},
        {"record field", R"("loot": {"itm": "x"})", kAt + R"(loot/itm: expected a field of Loot; it has no field "itm")"},
        {"array element", R"("numbers": [1, "x"])", kAt + R"(numbers/1: expected a whole number from -2147483648 to 2147483647, found the string "x")"},
        {"unresolved path", R"("other": "Root/Nobody")",
         kAt + R"(other: expected a path to an object of this scene or one kept across loads; nothing is at "Root/Nobody")"},
        {"unresolved path in an array", R"("spots": ["Root", "Gone"])",
         kAt + R"(spots/1: expected a path to an object of this scene or one kept across loads; nothing is at "Gone")"},
        {"component missing on target", R"("target": "Root")", kAt + R"(target: expected "Root" to have a Target component that fits a reference to Target)"},
        {"component of the wrong type", R"("special": "Root/Child")",
         kAt + R"(special: expected "Root/Child" to have a SpecialTarget component that fits a reference to SpecialTarget)"},
        {"unknown method", R"("onClick": [{"target": "Root/Child", "component": "Target", "method": "Jump"}])",
         kAt + R"(onClick/0/method: expected a method of Target; it has no "Jump")"},
        {"missing argument", R"("onClick": [{"target": "Root/Child", "component": "Target", "method": "Say"}])",
         kAt + R"(onClick/0: expected an "arg": Target.Say takes a string)"},
        {"argument of the wrong kind", R"("onClick": [{"target": "Root/Child", "component": "Target", "method": "SetInt", "arg": "x"}])",
         kAt + R"(onClick/0/arg: expected a whole number from -2147483648 to 2147483647, found the string "x")"},
        {"call target lacks the component", R"("onClick": [{"target": "Root", "component": "Target", "method": "Hit"}])",
         kAt + R"(onClick/0/component: expected "Root" to have a Target component to call Hit on)"},
        {"call target missing", R"("onClick": [{"target": "Nobody", "component": "Target", "method": "Hit"}])",
         kAt + R"(onClick/0/target: expected a path to an object of this scene or one kept across loads; nothing is at "Nobody")"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // Stands for what was in the world before the load; a failed load must neither remove it
        // nor switch it off.
        GameObject& previous = world.createObject("Previous");
        const std::size_t before = world.objectCount();
        std::string error;
        EXPECT_FALSE(loadSceneText(world, world.createScene(), "bad.json", kitchenWith(c.fields), &error));
        // Only the beginning is compared, so the cases need not spell out what follows, such as a
        // line and column.
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        ASSERT_EQ(world.log().lines().size(), 1u) << "one error line";
        // The log and the caller get the same text.
        EXPECT_EQ(world.log().lines()[0], error);
        world.frame(0.016);
        EXPECT_EQ(world.objectCount(), before) << "nothing of the broken scene remains";
        EXPECT_TRUE(previous.activeInHierarchy());
    }
}

TEST(SceneLoader, TooDeepATreeIsRefusedNotACrash) {
    // Deep enough for the bound on children, shallow enough for the bound on any JSON file's nesting.
    std::string text = R"({"objects": [)";
    // Each level opens one object and one array, so 250 levels with the 2 brackets of the file
    // itself nest 502 deep. That is under the 512 allowed for JSON and over the 200 allowed for
    // children, so the second limit is the one that answers.
    for (int i = 0; i < 250; ++i) text += R"({"name": "n", "children": [)";
    // Closes the levels in reverse, array before object, to keep the text valid JSON.
    for (int i = 0; i < 250; ++i) text += "]}";
    text += "]}";
    World world;
    std::string error;
    EXPECT_FALSE(loadSceneText(world, world.createScene(), "deep.json", text, &error));
    EXPECT_NE(error.find("expected at most 200 levels of children"), std::string::npos) << error;
}

// A template lies dormant in the world; instantiating it must give an object that is live at once,
// with its components enabled.
TEST(SceneLoader, TemplateCopiesAreOrdinaryLiveObjects) {
    World world;
    loadInto(world, kKitchenScene);
    GameObject* spawn = world.findAnywhere("Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_FALSE(spawn->activeInHierarchy());
    GameObject& copy = world.instantiate(*spawn);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_TRUE(copy.getComponent<Target>()->isActiveAndEnabled());
}

// The path "Music" names nothing in the loaded file, so it can resolve only to the object that was
// already in the world.
TEST(SceneLoader, ReferencesMayPointAtObjectsKeptAcrossLoads) {
    World world;
    GameObject& keeper = world.createObject("Music");
    // Must happen before the load, since references are resolved while loading.
    world.keepAcrossLoads(keeper);
    loadInto(world, R"({"objects": [{"name": "A", "components": [{"type": "Kitchen", "fields": {"other": "Music"}}]}]})");
    EXPECT_EQ(world.find("A")->getComponent<Kitchen>()->other.get(), &keeper);
}

}  // namespace
}  // namespace quarn
