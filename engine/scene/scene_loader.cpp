/*
 * Loads a scene or prefab file into a world in steps that share one Impl. The text is parsed,
 * outlined into a flat list of entries and built one object per entry, in list order; then
 * overrides are applied, references resolved and roots activated. Callers start with parse(),
 * readAndParse(), usePrefab() or readInBackground() and finishReading(), repeat build() until
 * builtAll(), then call resolveReferences() and activate(). The first error is logged and kept,
 * and later steps do nothing.
 */
#include "engine/scene/scene_loader.h"

#include "engine/core/world.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/json_path.h"
#include "engine/scene/json_text.h"
#include "engine/scene/object_reader.h"
#include "engine/scene/pending_references.h"
#include "engine/scene/prefab_file.h"
#include "engine/scene/prefab_library.h"
#include "engine/scene/prefab_overrides.h"
#include "engine/scene/scene_outline.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <future>
#include <sstream>

namespace quarn {

using nlohmann::json;
using scene_detail::JsonPath;
using scene_detail::SceneFileError;

namespace {

// A file's text and document, or why there are none: what reading needs no world for, so that it
// can run on a worker thread.
struct ReadText {
    std::string text;
    json document;
    std::string error;
};

ReadText parseText(std::string text, const std::string& fileName, std::string_view kind) {
    ReadText out;
    out.text = std::move(text);
    if (std::string error; !parseJsonText(out.text, out.document, &error)) out.error = fmt::format("{} '{}': {}", kind, fileName, error);
    return out;
}

ReadText readText(const std::string& fileName, std::string_view kind) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {{}, {}, fmt::format("{} '{}': cannot be read", kind, fileName)};
    std::ostringstream text;
    text << in.rdbuf();
    return parseText(text.str(), fileName, kind);
}

}  // namespace

struct SceneBuild::Impl {
    World& world;
    std::string fileName;
    int scene;
    std::string_view kind;
    std::string text;  // kept for the line numbers of errors
    json document;
    std::future<ReadText> reading;
    scene_detail::SceneOutline outline;
    std::vector<Ref<GameObject>> built;  // one per outline entry, in its order
    scene_detail::PendingReferences pending;
    std::string error;

    Impl(World& w, std::string f, int s, std::string_view k)
        : world(w), fileName(std::move(f)), scene(s), kind(k), outline(PrefabLibrary::of(w)) {}

    const std::vector<scene_detail::OutlineEntry>& entries() const { return outline.entries(); }

    // Runs one step; a file error becomes the one error line and removes what was built.
    template <class F>
    bool step(F&& f) {
        if (!error.empty()) return false;
        try {
            f();
            return true;
        } catch (const SceneFileError& e) {
            // A placed error already carries its line, so none is looked up in this text. This
            // handler has to precede the one for std::exception, its base class, or the pointer
            // would be lost.
            fail(e.describe(fileName, kind) + (e.placed() ? std::string() : lineAndColumn(text, e.pointer())));
        } catch (const json::exception& e) {  // a value nlohmann refused inside a check of ours
            fail(fmt::format("{} '{}': {}", kind, fileName, e.what()));
        } catch (const std::exception& e) {  // a component's constructor gave up
            fail(fmt::format("{} '{}': cannot be built: {}", kind, fileName, e.what()));
        }
        return false;
    }

    void fail(std::string message) {
        error = std::move(message);
        world.log().error("{}", error);
        // Destroying a parentless object takes its children along, so objects under a parent are
        // passed over. Clearing built also brings builtCount() to 0 and empties roots().
        for (const auto& ref : built)
            if (GameObject* o = ref.get(); o && !o->transform().parent()) world.destroy(*o);
        built.clear();
        pending.clear();
    }

    // Takes over a read file and outlines its objects.
    bool adopt(ReadText read) {
        if (!error.empty()) return false;
        // parseText() has already put the kind and file name in this message, so it goes to fail()
        // as it is.
        if (!read.error.empty()) {
            fail(std::move(read.error));
            return false;
        }
        text = std::move(read.text);
        document = std::move(read.document);
        return step([&] { outline.addScene(document); });
    }

    // Handles the entry at index built.size() and appends one Ref, which keeps the two lists
    // aligned: with 3 objects built it takes entry 3, and a parent index of 1 means built[1]. The
    // outline must therefore list a parent before its children.
    void buildNext() {
        using scene_detail::inPlacement;
        const scene_detail::OutlineEntry& e = entries()[built.size()];
        Transform* parent = nullptr;
        if (e.parent != scene_detail::kNoParent) {
            GameObject* p = built[e.parent].get();
            if (!p) throw SceneFileError(e.pointer, "expected the parent object to still exist; it was destroyed during the load");
            parent = &p->transform();
        }
        if (!e.instance) {
            pending.setPlacement(e.placement);
            built.emplace_back(inPlacement(e.placement, [&]() -> GameObject& {
                return scene_detail::buildObject(world, *e.object, parent, e.flags, pending, JsonPath(e.pointer));
            }));
            return;
        }
        // An instance: its prefab's root, then what the instance itself says about it.
        pending.setPlacement(e.placed);
        GameObject& root = inPlacement(e.placed, [&]() -> GameObject& {
            return scene_detail::buildObject(world, *e.object, parent, e.flags, pending, JsonPath());
        });
        // Recorded before the instance's keys are applied, so if one of them is bad, fail() finds
        // this root and destroys it.
        built.emplace_back(root);
        e.placed->root = Ref<GameObject>(root);
        // Applied in list order to the same root, with the instance's own keys last, so a later
        // name replaces an earlier one: if a variant says "A" and the instance "B", the object
        // ends as "B".
        for (const scene_detail::OutlineVariant& variant : e.variants) {
            variant.placement->root = Ref<GameObject>(root);
            pending.setPlacement(variant.placement);
            inPlacement(variant.placement, [&] { scene_detail::applyInstance(world, root, *variant.keys, pending, JsonPath()); });
        }
        // The instance's own keys are written in the file that places it, so reference paths and
        // errors go back to the outer placement, null for the top file.
        pending.setPlacement(e.placement);
        inPlacement(e.placement, [&] { scene_detail::applyInstance(world, root, *e.instance, pending, JsonPath(e.pointer)); });
    }

    void applyOverrides() {
        for (const scene_detail::OutlineOverrides* o : outline.overridesInOrder()) {
            GameObject* root = built[o->entry].get();
            if (!root) continue;  // destroyed during the load
            pending.setPlacement(o->placement);
            scene_detail::inPlacement(o->placement, [&] { scene_detail::applyOverrides(*root, *o->list, pending, JsonPath(o->pointer)); });
        }
    }
};

SceneBuild::SceneBuild(World& world, std::string fileName, int scene, std::string_view kind)
    : impl_(std::make_unique<Impl>(world, std::move(fileName), scene, kind)) {}

// Defined here, where Impl is complete, as unique_ptr needs. Built objects belong to the world and
// stay in it.
SceneBuild::~SceneBuild() = default;

bool SceneBuild::parse(std::string_view text) {
    return impl_->adopt(parseText(std::string(text), impl_->fileName, impl_->kind));
}

bool SceneBuild::usePrefab(const PrefabFile& file) {
    if (!impl_->error.empty()) return false;
    impl_->text = file.text;
    return impl_->step([&] { impl_->outline.addPrefab(file); });
}

bool SceneBuild::readAndParse() { return impl_->adopt(readText(impl_->fileName, impl_->kind)); }

void SceneBuild::readInBackground() {
#ifdef __EMSCRIPTEN__
    constexpr auto launch = std::launch::deferred;  // no threads in the browser: read when finished
#else
    constexpr auto launch = std::launch::async;
#endif
    // std::async copies fileName and the kind view for the worker; the characters behind kind must
    // outlive the read. With the async policy, destroying the build waits for the worker, because
    // the future does.
    impl_->reading = std::async(launch, readText, impl_->fileName, impl_->kind);
}

// get() waits for the worker, or does the reading here under the deferred policy. It empties the
// future, so one call belongs to each readInBackground().
bool SceneBuild::finishReading() { return impl_->adopt(impl_->reading.get()); }

// True means no error, not that all is built: 120 objects with a budget of 50 take three calls,
// building 50, 50 and 20.
bool SceneBuild::build(std::size_t budget) {
    return impl_->step([&] {
        // All objects are built in the scene being loaded, whichever scene is active meanwhile.
        World& world = impl_->world;
        const int previous = world.activeScene();
        world.setActiveScene(impl_->scene);
        try {
            for (std::size_t n = 0; n < budget && !builtAll(); ++n) impl_->buildNext();
        } catch (...) {
            // The scene is put back before step() handles the error, so a failed build does not
            // leave its own scene active.
            world.setActiveScene(previous);
            throw;
        }
        world.setActiveScene(previous);
    });
}

// The error test matters after a failure with an empty outline, where 0 built would equal 0
// entries.
bool SceneBuild::builtAll() const { return impl_->error.empty() && impl_->built.size() == impl_->entries().size(); }

bool SceneBuild::resolveReferences() {
    return impl_->step([&] {
        // Overrides come first: a reference field they set is added to pending and has to be
        // resolved with the rest.
        impl_->applyOverrides();
        impl_->pending.resolve(impl_->world, impl_->scene);
    });
}

bool SceneBuild::buildRest() { return build(objectCount() - builtCount()) && resolveReferences(); }

void SceneBuild::activate() {
    if (!impl_->error.empty()) return;
    const auto& entries = impl_->entries();
    for (std::size_t i = 0; i < impl_->built.size(); ++i)
        if (GameObject* o = impl_->built[i].get(); o && entries[i].flags.keepAcrossLoads) impl_->world.keepAcrossLoads(*o);
    // One activation step for the whole scene, as a creation hook may look for any object of it.
    std::vector<GameObject*> active;
    for (std::size_t i = 0; i < impl_->built.size(); ++i)
        if (GameObject* o = impl_->built[i].get(); o && entries[i].parent == scene_detail::kNoParent && entries[i].flags.active)
            active.push_back(o);
    impl_->world.setActiveAll(active);
}

std::vector<GameObject*> SceneBuild::roots() const {
    std::vector<GameObject*> out;
    // Goes by the outline's parent, so a root moved under another object during the load still
    // counts; destroyed ones are left out.
    for (std::size_t i = 0; i < impl_->built.size(); ++i)
        if (GameObject* o = impl_->built[i].get(); o && impl_->entries()[i].parent == scene_detail::kNoParent) out.push_back(o);
    return out;
}

std::size_t SceneBuild::objectCount() const { return impl_->entries().size(); }
std::size_t SceneBuild::builtCount() const { return impl_->built.size(); }
int SceneBuild::scene() const { return impl_->scene; }
const std::string& SceneBuild::error() const { return impl_->error; }

const scene_detail::ObjectFlags* SceneBuild::flagsOf(const GameObject& object) const {
    for (std::size_t i = 0; i < impl_->built.size(); ++i)
        if (impl_->built[i].get() == &object) return &impl_->entries()[i].flags;
    return nullptr;
}

bool SceneBuild::activeInFile(const GameObject& object) const {
    // A root is inactive until activate(), so the file's flag is asked first; activeSelf() answers
    // for objects this build has no entry for.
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
    // Written on success too, as an empty text.
    if (error) *error = build.error();
    return ok;
}

}  // namespace quarn
