#include "engine/scene/scene_loader.h"

#include "engine/core/world.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/json_path.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/pending_references.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace quarn {

using nlohmann::json;
using scene_detail::JsonPath;
using scene_detail::SceneFileError;

namespace {

// Deeper trees are refused rather than risking the stack in the engine's recursive walks.
constexpr std::size_t kMaxDepth = 200;

struct Entry {
    const json* object;
    std::size_t parent;  // index of the parent entry; npos for a root
    std::string pointer;
    scene_detail::ObjectFlags flags;
};

constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

}  // namespace

struct SceneBuild::Impl {
    World& world;
    std::string fileName;
    int scene;
    json document;
    std::vector<Entry> entries;  // every object of the file, parents before children
    std::vector<Ref<GameObject>> built;
    scene_detail::PendingReferences pending;
    std::string error;

    Impl(World& w, std::string f, int s) : world(w), fileName(std::move(f)), scene(s) {}

    // Runs one step; a file error becomes the one error line and removes what was built.
    template <class F>
    bool step(F&& f) {
        if (!error.empty()) return false;
        try {
            f();
            return true;
        } catch (const SceneFileError& e) {
            fail(e.describe(fileName));
        } catch (const json::exception& e) {  // a value nlohmann refused inside a check of ours
            fail(fmt::format("scene file '{}': {}", fileName, e.what()));
        } catch (const std::exception& e) {  // a component's constructor gave up
            fail(fmt::format("scene file '{}': cannot be built: {}", fileName, e.what()));
        }
        return false;
    }

    void fail(std::string message) {
        error = std::move(message);
        world.log().error("{}", error);
        for (const auto& ref : built)
            if (GameObject* o = ref.get(); o && !o->transform().parent()) world.destroy(*o);
        built.clear();
        pending.clear();
    }

    void flatten() {
        if (!document.is_object()) throw SceneFileError(JsonPath(), fmt::format("expected an object {{\"objects\": [...]}}, found {}", scene_detail::describeJson(document)));
        for (const auto& [key, value] : document.items())
            if (key != "objects") throw SceneFileError(JsonPath() / key, fmt::format("expected only \"objects\"; found \"{}\"", key));
        const auto objects = document.find("objects");
        if (objects == document.end()) throw SceneFileError(JsonPath(), "expected \"objects\": an array of the scene's root objects");
        // Depth first with an explicit stack, so a deep file cannot exhaust ours.
        struct Pending { const json* list; std::size_t parent; std::string pointer; std::size_t depth; };
        std::vector<Pending> lists{{&*objects, kNoParent, "/objects", 1}};
        while (!lists.empty()) {
            Pending p = std::move(lists.back());
            lists.pop_back();
            if (!p.list->is_array()) throw SceneFileError(p.pointer, fmt::format("expected an array of objects, found {}", scene_detail::describeJson(*p.list)));
            if (p.depth > kMaxDepth) throw SceneFileError(p.pointer, fmt::format("expected at most {} levels of children", kMaxDepth));
            std::vector<Pending> children;
            for (std::size_t i = 0; i < p.list->size(); ++i) {
                const json& object = (*p.list)[i];
                std::string pointer = fmt::format("{}/{}", p.pointer, i);
                const auto flags = scene_detail::readObjectFlags(object, JsonPath(pointer));
                if (const auto c = object.find("children"); c != object.end())
                    children.push_back({&*c, entries.size(), pointer + "/children", p.depth + 1});
                entries.push_back({&object, p.parent, std::move(pointer), flags});
            }
            // Reversed so the first object's children come off the stack first: file order.
            lists.insert(lists.end(), std::make_move_iterator(children.rbegin()), std::make_move_iterator(children.rend()));
        }
    }

    void buildNext() {
        const Entry& e = entries[built.size()];
        Transform* parent = nullptr;
        if (e.parent != kNoParent) {
            GameObject* p = built[e.parent].get();
            if (!p) throw SceneFileError(e.pointer, "expected the parent object to still exist; it was destroyed during the load");
            parent = &p->transform();
        }
        built.emplace_back(scene_detail::buildObject(world, *e.object, parent, e.flags, pending, JsonPath(e.pointer)));
    }
};

SceneBuild::SceneBuild(World& world, std::string fileName, int scene)
    : impl_(std::make_unique<Impl>(world, std::move(fileName), scene)) {}

SceneBuild::~SceneBuild() = default;

bool SceneBuild::parse(std::string_view text) {
    if (!impl_->error.empty()) return false;
    try {
        impl_->document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {  // a syntax error, or a number beyond a double ("1e999")
        std::string what = e.what();
        if (const auto bracket = what.find("] "); what.starts_with("[json.exception") && bracket != std::string::npos)
            what = what.substr(bracket + 2);
        impl_->fail(fmt::format("scene file '{}': not valid JSON: {}", impl_->fileName, what));
        return false;
    }
    return impl_->step([&] { impl_->flatten(); });
}

bool SceneBuild::readAndParse() {
    std::ifstream in(impl_->fileName, std::ios::binary);
    if (!in) {
        impl_->fail(fmt::format("scene file '{}': cannot be read", impl_->fileName));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

bool SceneBuild::build(std::size_t budget) {
    return impl_->step([&] {
        // All objects are built in the scene being loaded, whichever scene is active meanwhile.
        World& world = impl_->world;
        const int previous = world.activeScene();
        world.setActiveScene(impl_->scene);
        try {
            for (std::size_t n = 0; n < budget && !builtAll(); ++n) impl_->buildNext();
        } catch (...) {
            world.setActiveScene(previous);
            throw;
        }
        world.setActiveScene(previous);
    });
}

bool SceneBuild::builtAll() const { return impl_->error.empty() && impl_->built.size() == impl_->entries.size(); }

bool SceneBuild::resolveReferences() {
    return impl_->step([&] { impl_->pending.resolve(impl_->world, impl_->scene); });
}

bool SceneBuild::buildRest() { return build(objectCount() - builtCount()) && resolveReferences(); }

void SceneBuild::activate() {
    if (!impl_->error.empty()) return;
    for (std::size_t i = 0; i < impl_->built.size(); ++i)
        if (GameObject* o = impl_->built[i].get(); o && impl_->entries[i].flags.keepAcrossLoads) impl_->world.keepAcrossLoads(*o);
    // One activation step for the whole scene, as a creation hook may look for any object of it.
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < impl_->built.size(); ++i)
        if (GameObject* o = impl_->built[i].get(); o && impl_->entries[i].parent == kNoParent && impl_->entries[i].flags.active)
            roots.push_back(o);
    impl_->world.setActiveAll(roots);
}

std::size_t SceneBuild::objectCount() const { return impl_->entries.size(); }
std::size_t SceneBuild::builtCount() const { return impl_->built.size(); }
int SceneBuild::scene() const { return impl_->scene; }
const std::string& SceneBuild::error() const { return impl_->error; }

const scene_detail::ObjectFlags* SceneBuild::flagsOf(const GameObject& object) const {
    for (std::size_t i = 0; i < impl_->built.size(); ++i)
        if (impl_->built[i].get() == &object) return &impl_->entries[i].flags;
    return nullptr;
}

bool SceneBuild::activeInFile(const GameObject& object) const {
    const auto* flags = flagsOf(object);
    return flags ? flags->active : object.activeSelf();
}

bool SceneBuild::keptInFile(const GameObject& object) const {
    const auto* flags = flagsOf(object);
    return flags ? flags->keepAcrossLoads : object.scene() == kSurvivingScene;
}

bool loadSceneText(World& world, int scene, const std::string& fileName, std::string_view text, std::string* error) {
    SceneBuild build(world, fileName, scene);
    const bool ok = build.parse(text) && build.buildRest();
    if (ok) build.activate();
    if (error) *error = build.error();
    return ok;
}

}  // namespace quarn
