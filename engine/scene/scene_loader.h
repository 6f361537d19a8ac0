#pragma once
// Builds the objects of one scene file into a scene of a world, in steps that can be spread over
// frames: parse, build objects (all inactive), resolve references and apply prefab overrides,
// then activate in one go. A bad file gives one error naming the file, the JSON pointer, the line
// and what was expected there.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class GameObject;
class World;
struct PrefabFile;
namespace scene_detail {
struct ObjectFlags;
}

class SceneBuild {
public:
    // fileName names the file in errors, after its kind; scene is the world's scene id the objects go into.
    SceneBuild(World& world, std::string fileName, int scene, std::string_view kind = "scene file");
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // Each step returns false after an error (see error()); nothing built so far stays in the world.
    bool parse(std::string_view text);
    bool readAndParse();  // reads fileName from the disk
    // The same in two halves: reading and parsing run on a worker thread, so the frame that starts
    // a load does not wait for them; finishReading() waits for the rest, if any, and goes on.
    void readInBackground();
    bool finishReading();
    // Builds a prefab file's object (and what it places) instead of a scene file's objects.
    bool usePrefab(const PrefabFile& file);
    // Builds up to `budget` more objects, in file order.
    bool build(std::size_t budget);
    bool builtAll() const;
    bool resolveReferences();
    // Builds every object not built yet and resolves the references: the rest of a load in one go.
    bool buildRest();
    // Marks the objects kept across loads and activates the roots the file has active.
    void activate();

    // The root objects built so far.
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const;
    std::size_t builtCount() const;
    int scene() const;
    const std::string& error() const;
    bool failed() const { return !error().empty(); }
    // The active flag the file gives an object (roots stay inactive until activate()).
    bool activeInFile(const GameObject& object) const;
    // Whether the file marks the object's tree to be kept across loads (applied by activate()).
    bool keptInFile(const GameObject& object) const;

private:
    const scene_detail::ObjectFlags* flagsOf(const GameObject& object) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Parses, builds, resolves and activates a scene file's text in one call; on error returns false,
// with nothing left behind and the error in *error.
bool loadSceneText(World& world, int scene, const std::string& fileName, std::string_view text, std::string* error);

}  // namespace quarn
