/*
 * Loads scenes and swaps each one in for the active scene, either inside one call or spread over
 * frames. loadScene reads, builds and activates before it returns, while loadSceneAsync queues a
 * build with a handle and beginFrame moves the front of that queue on by one step a frame. Both
 * ways end in Impl::replace, which sets the active index that the name and index queries read. A
 * load that fails leaves before replace, so the old scene stays active, and loadFailed is raised.
 */
#include "engine/scene/scene_manager.h"

#include "engine/scene/build_list.h"
#include "engine/scene/content_folder.h"
#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>

namespace quarn {

struct SceneManager::Impl {
    struct Running {
        std::shared_ptr<SceneLoad> handle;
        std::unique_ptr<SceneBuild> build;
        bool reading = false, parsed = false;
    };

    World& world;
    BuildList list;
    std::deque<Running> queue;  // loads run one after the other, in the order asked
    int activeIndex = -1;
    std::size_t objectsPerFrame = 64;
    double buildSecondsPerFrame = 0;  // zero: objectsPerFrame a frame
    static constexpr std::size_t kObjectsBetweenClockReads = 8;
    Event<int> loadFailed;

    explicit Impl(World& w) : world(w) {}

    const BuildList::Scene* scene(int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < list.scenes.size()) return &list.scenes[index];
        world.log().error("no scene with build index {}: the build list has {}", index, list.scenes.size());
        return nullptr;
    }

    // The new scene takes over: the old one is switched off now and destroyed at the end of the frame.
    void replace(SceneBuild& build, int index) {
        // The old scene is looked up here, not when the load was asked for: with two loads queued,
        // the second replaces the scene the first brought in.
        const int old = world.activeScene();
        // Walks a copy, so the loop holds even if deactivating an object changes the world's root
        // list.
        for (GameObject* root : std::vector<GameObject*>(world.roots()))
            if (root->scene() == old) world.deactivate(*root);
        world.unloadScene(old);
        // Set before activate(), so that code run by the activation finds the new scene as the
        // world's active one.
        world.setActiveScene(build.scene());
        world.restartFixedSteps();
        build.activate();
        activeIndex = index;
        world.log().info("scene {} '{}' active at {:.2f} s of game time", index, list.scenes[index].name, world.time().time);
    }

    std::shared_ptr<SceneLoad> start(int index) {
        auto handle = std::make_shared<SceneLoad>();
        handle->buildIndex_ = index;
        if (const BuildList::Scene* s = scene(index)) {
            world.log().info("scene {} '{}' loading at {:.2f} s of game time", index, s->name, world.time().time);
            // The scene is created at queue time, so objects built over the coming frames belong
            // to a scene of their own, and replace() passes them over if loadScene swaps another
            // scene in meanwhile.
            queue.push_back({handle, std::make_unique<SceneBuild>(world, s->file, world.createScene())});
        } else {
            handle->failed_ = true;
            loadFailed.invoke(index);
        }
        return handle;
    }

    bool loadNow(int index) {
        const BuildList::Scene* s = scene(index);
        if (!s) return false;
        SceneBuild build(world, s->file, world.createScene());
        if (!build.readAndParse() || !build.buildRest()) return false;
        replace(build, index);
        return true;
    }

    // This frame's share of the objects: a fixed count, or batches until the frame's time is spent.
    bool buildSlice(SceneBuild& b) const {
        if (buildSecondsPerFrame <= 0) return b.build(objectsPerFrame);
        using Clock = std::chrono::steady_clock;
        const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(buildSecondsPerFrame));
        // The clock is read after each batch of 8, so a slice overruns by at most one batch. With
        // 4 ms to spend and 1 ms a batch, four batches or 32 objects are built.
        do {
            if (!b.build(kObjectsBetweenClockReads)) return false;
        } while (!b.builtAll() && Clock::now() < end);
        return true;
    }

    enum class Step { Continue, Finished };

    Step failed(SceneLoad& h) {
        h.failed_ = true;
        loadFailed.invoke(h.buildIndex_);
        return Step::Finished;
    }

    // One frame's share of the front load: starting to read the file, or a slice of objects (the
    // first waits for the read to end, which it has by then unless the file is huge), or the activation.
    Step advance(Running& r) {
        SceneLoad& h = *r.handle;
        SceneBuild& b = *r.build;
        if (!r.reading) {
            r.reading = true;
            b.readInBackground();
            return Step::Continue;
        }
        if (!r.parsed) {
            r.parsed = true;
            if (!b.finishReading()) return failed(h);
        }
        // With 100 objects at 64 a frame, the first slice sets 0.9 * 0.64 = 0.576; the second
        // builds the rest and goes on to the references in the same frame, since those wait until
        // all objects are built.
        if (!b.builtAll()) {
            if (!buildSlice(b)) return failed(h);
            const float built = b.objectCount() ? static_cast<float>(b.builtCount()) / static_cast<float>(b.objectCount()) : 1.0f;
            h.progress_ = 0.9f * built;
            if (!b.builtAll()) return Step::Continue;
            if (!b.resolveReferences()) return failed(h);
            h.progress_ = 0.9f;  // exactly: loading screens compare against it
        }
        // A withheld load stays at the front of the queue, so the loads behind it wait too.
        if (!h.allowSceneActivation) return Step::Continue;
        replace(b, h.buildIndex_);
        h.progress_ = 1.0f;
        h.done_ = true;
        return Step::Finished;
    }
};

SceneManager::SceneManager(World& world, const std::string& buildListPath) : impl_(std::make_unique<Impl>(world)) {
    // Prefabs are named from the content folder: the one holding the build list's folder, unless set.
    if (!world.service<ContentFolder>())
        world.addService<ContentFolder>(ContentFolder{std::filesystem::path(buildListPath).parent_path().parent_path().string()});
    std::string error;
    if (auto list = readBuildList(buildListPath, &error))
        impl_->list = std::move(*list);
    else
        world.log().error("{}", error);
}

SceneManager::~SceneManager() = default;

bool SceneManager::loadScene(int buildIndex) {
    if (impl_->loadNow(buildIndex)) return true;
    impl_->loadFailed.invoke(buildIndex);
    return false;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) { return impl_->start(buildIndex); }

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(const std::string& sceneName) {
    if (auto index = impl_->list.indexOf(sceneName)) return impl_->start(*index);
    impl_->world.log().error("no scene named '{}' in the build list", sceneName);
    auto handle = std::make_shared<SceneLoad>();
    handle->failed_ = true;
    impl_->loadFailed.invoke(-1);
    return handle;
}

int SceneManager::activeSceneIndex() const { return impl_->activeIndex; }

std::string SceneManager::activeSceneName() const {
    const int i = impl_->activeIndex;
    return i >= 0 && static_cast<std::size_t>(i) < impl_->list.scenes.size() ? impl_->list.scenes[i].name : std::string();
}

int SceneManager::sceneCount() const { return static_cast<int>(impl_->list.scenes.size()); }

// Zero becomes 1, since slices of no objects would never finish a load.
void SceneManager::setObjectsPerFrame(std::size_t count) { impl_->objectsPerFrame = count > 0 ? count : 1; }

void SceneManager::setBuildTimePerFrame(double seconds) { impl_->buildSecondsPerFrame = std::max(seconds, 0.0); }

Event<int>& SceneManager::loadFailed() { return impl_->loadFailed; }

void SceneManager::beginFrame() {
    // push_back on a deque keeps references to its elements valid, so a load asked for by a
    // listener while advance() runs does not disturb the front one. The next load takes its first
    // step a frame later.
    if (!impl_->queue.empty() && impl_->advance(impl_->queue.front()) == Impl::Step::Finished) impl_->queue.pop_front();
}

}  // namespace quarn
