#pragma once
// Scenes by build index (0 start-up, 1 menu, 2 gameplay): loads them from content files, in slices
// over frames, and replaces the active scene; objects kept across loads stay.
#include "engine/core/event.h"
#include "engine/core/world.h"

#include <memory>
#include <string>
#include <vector>

namespace quarn {

// An asynchronous load: progress 0..1; with activation withheld it stops at 0.9 until allowed.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    int buildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    // Progress 0..0.9 while the objects are built, exactly 0.9 while activation is withheld, 1 when done.
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int buildIndex_ = -1;
};

class SceneManager : public FrameStage {
public:
    // buildListPath: the file listing the scene files by build index. A world without a content
    // folder gets the folder above the list's own (content/scenes/build_list.json: content/).
    SceneManager(World& world, const std::string& buildListPath);
    ~SceneManager() override;

    // Synchronous load replacing the active scene; false (and one error line) when the file is bad.
    bool loadScene(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& sceneName);
    int activeSceneIndex() const;
    std::string activeSceneName() const;
    int sceneCount() const;
    // How many objects an asynchronous load builds per frame (64 unless set).
    void setObjectsPerFrame(std::size_t count);
    // Builds by the real clock instead: objects in small batches until this many seconds of the
    // frame are spent (at least one batch a frame). Zero, the default, keeps the fixed count, which
    // spreads a load over the same frames on every machine. A drawn game at 60 frames a second
    // would otherwise spend a frame on every 64 objects, however cheap they are.
    void setBuildTimePerFrame(double seconds);
    // Raised with the build index (-1 for an unknown name) when a load fails, after its error was logged.
    Event<int>& loadFailed();

    Stage stage() const override { return Stage::Scenes; }
    void beginFrame() override;  // advances the running load by one slice

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quarn
