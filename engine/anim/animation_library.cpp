/*
 * Loads animation files on demand and keeps both the files and the graphs handed out, following
 * imports by calling itself. Errors travel as exceptions through the nested loads until the graph
 * lookup catches them, reports them and remembers a null graph.
 */
#include "engine/anim/animation_library.h"

#include "engine/core/world.h"
#include "engine/model/content_file_error.h"
#include "engine/model/content_path.h"
#include "engine/scene/content_errors.h"

#include <fmt/format.h>

namespace quarn {

AnimationLibrary& AnimationLibrary::of(World& world) {
    if (auto* library = world.service<AnimationLibrary>()) return *library;
    return world.addService<AnimationLibrary>(world);
}

const AnimationFile& AnimationLibrary::load(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return *it->second;
    const std::string path = contentFilePath(world_, "animations/" + name + ".json");
    // Catches circles: if a imports b and b imports a, the second load of a finds its name still
    // here.
    if (!loading_.insert(name).second) throw ContentFileError(path, "/import", "imports itself through another file");
    // Clears the name on return and on a throw alike, so a later attempt is not mistaken for a
    // circle.
    struct Done {
        std::set<std::string>& set;
        const std::string& name;
        ~Done() { set.erase(name); }
    } done{loading_, name};
    auto file = std::make_unique<AnimationFile>(
        readAnimationFile(path, [this](const std::string& other) -> const ClipSet& { return load(other).clips; }));
    // The file is held by pointer, so references to it stay valid as more are added.
    return *files_.emplace(name, std::move(file)).first->second;
}

std::shared_ptr<const AnimatorGraph> AnimationLibrary::graph(std::string_view name) {
    if (auto it = graphs_.find(name); it != graphs_.end()) return it->second;
    std::shared_ptr<const AnimatorGraph> graph;
    try {
        const AnimationFile& file = load(std::string(name));
        if (file.graph) graph = std::make_shared<AnimatorGraph>(*file.graph);
        else ContentErrors::of(world_).report("animation " + std::string(name), fmt::format("animation {}: the file has no states", name));
    } catch (const ContentFileError& e) {
        ContentErrors::of(world_).report("animation " + std::string(name), fmt::format("animation {}: {}", name, e.what()));
    }
    // Null is stored too, so a failed name is not read or reported again.
    graphs_.emplace(std::string(name), graph);
    return graph;
}

}  // namespace quarn
