/*
 * Turns prefab names into parsed files and spawned objects, with a cache for each stage. spawn()
 * gets a template from templateOf(), which takes the parsed file from file(), builds it with
 * SceneBuild into the active scene and marks it; the world then copies that template. Files are
 * cached by normalised path and templates by the name as given, so two spellings share one parsed
 * file but have a template each.
 */
#include "engine/scene/prefab_library.h"

#include "engine/core/world.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/generated_by.h"
#include "engine/scene/json_text.h"
#include "engine/scene/prefab_file.h"
#include "engine/scene/scene_loader.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quarn {

PrefabLibrary::PrefabLibrary(World& world) : world_(world) {}

PrefabLibrary::~PrefabLibrary() = default;

PrefabLibrary& PrefabLibrary::of(World& world) {
    if (auto* library = world.service<PrefabLibrary>()) return *library;
    return world.addService<PrefabLibrary>(world);
}

std::string PrefabLibrary::pathOf(std::string_view name) const {
    const ContentFolder* folder = world_.service<ContentFolder>();
    return folder ? folder->file(name) : std::string(name);
}

const PrefabFile* PrefabLibrary::file(std::string_view name, std::string* error) {
    // Spellings of one file ("prefabs/./a.json") share its entry, so a cycle is seen whatever the spelling.
    const std::string key = std::filesystem::path(name).lexically_normal().generic_string();
    // A file enters the map after passing the checks below, so one that failed is read again at
    // the next call.
    if (auto it = files_.find(key); it != files_.end()) return it->second.get();
    auto file = std::make_unique<PrefabFile>();
    file->name = key;
    file->path = pathOf(key);
    auto fail = [&](const std::string& message) -> const PrefabFile* {
        if (error) *error = fmt::format("'{}' {}", file->path, message);
        return nullptr;
    };
    std::ifstream in(file->path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    file->text = text.str();
    std::string why;
    if (!parseJsonText(file->text, file->root, &why)) return fail("is " + why);
    if (!file->root.is_object()) return fail("is not an object {\"name\", \"components\", \"children\"}");
    if (const auto by = file->root.find(kGeneratedByKey); by != file->root.end()) {
        if (!by->is_string()) return fail(fmt::format("at /{}: {}", kGeneratedByKey, kGeneratedByExpected));
        // Dropped from the tree so that code reading the root as an object does not meet the key.
        file->root.erase(by);
    }
    // The map holds pointers, so a PrefabFile already handed out stays where it is when the table
    // grows.
    return files_.emplace(key, std::move(file)).first->second.get();
}

GameObject* PrefabLibrary::templateOf(const std::string& name) {
    // A new name gets an empty Ref here, and the Ref of a destroyed template gives null too; both
    // go on to a build.
    if (GameObject* ready = templates_[name].get()) return ready;
    if (broken_.count(name)) return nullptr;
    std::string error;
    const PrefabFile* prefab = file(name, &error);
    if (!prefab) {
        broken_.insert(name);
        world_.log().error("prefab {}", error);
        return nullptr;
    }
    // Built into the active scene like any object, so it goes when the scene goes; rebuilt on demand.
    SceneBuild build(world_, prefab->path, world_.activeScene(), "prefab file");
    // No logging here: a failed SceneBuild step has already written its error line, whereas file()
    // above only returns one.
    if (!build.usePrefab(*prefab) || !build.buildRest()) {
        broken_.insert(name);
        return nullptr;
    }
    GameObject& root = *build.roots().front();  // built inactive; a copy of a template is made active
    world_.markTemplate(root);
    templates_[name] = Ref<GameObject>(root);
    return &root;
}

GameObject* PrefabLibrary::spawn(std::string_view name, glm::vec3 position, glm::quat rotation, Transform* parent) {
    GameObject* original = templateOf(std::string(name));
    return original ? &world_.instantiate(*original, position, rotation, parent) : nullptr;
}

}  // namespace quarn
