/*
 * Looks up a scene file by its index in the content folder's build list, builds it in a temporary
 * world and writes it out as text. Errors go to a separate stream, so the output holds only the
 * scene.
 */
#include "app/scene_dump.h"

#include "engine/core/world.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_writer.h"

#include <filesystem>
#include <ostream>

namespace quarn::app {

int dumpScene(int buildIndex, const std::string& contentFolder, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto list = readBuildList((std::filesystem::path(contentFolder) / "scenes" / "build_list.json").string(), &error);
    if (!list) return err << "quarn: " << error << '\n', 1;
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= list->scenes.size()) {
        // The size becomes an int before 1 is subtracted, so an empty list reports "0 to -1"
        // instead of a wrapped unsigned number.
        err << "quarn: --dump-scene: no scene with build index " << buildIndex << ": the build list has "
            << list->scenes.size() << " (0 to " << static_cast<int>(list->scenes.size()) - 1 << ")\n";
        return 2;
    }
    World world;
    world.addService<ContentFolder>(ContentFolder{contentFolder});  // prefab instances resolve against it
    SceneBuild build(world, list->scenes[buildIndex].file, world.createScene());
    // The second stage runs only if parsing succeeded.
    if (!build.readAndParse() || !build.buildRest())
        return err << "quarn: " << build.error() << '\n', 1;
    out << writeScene(world, build.scene(), &build);
    return 0;
}

}  // namespace quarn::app
