#pragma once
// A world: the scene objects, their lifecycle and frame loop, the clocks, routines and services.
#include "engine/core/game_object.h"
#include "engine/core/hook_list.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/static_move_log.h"
#include "engine/core/time.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace quarn {

// Where a service's share of each phase runs among the other services', first to last; services of
// one stage run in the order they were added.
enum class Stage { Input, Interface, Navigation, Physics, Scenes, Game, Drawing, Sound, Tools };

// A service's share of the frame: input before the fixed steps, physics after each step's hooks,
// drawing after the late hooks.
class FrameStage {
public:
    virtual ~FrameStage() = default;
    // The stage a service declares; one that declares none runs with the game's own services.
    virtual Stage stage() const { return Stage::Game; }
    virtual void beginFrame() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void render() {}
};

class World {
public:
    explicit World(std::uint64_t seed = 0);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Log& log() { return log_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    // Moves of static objects, for the services that skip them otherwise.
    StaticMoveLog& staticMoves() { return staticMoves_; }

    // --- Objects ---
    // A new object belongs to the active scene; active ones run their creation hooks inside this call.
    GameObject& createObject(std::string name, Transform* parent = nullptr, bool active = true);
    // Copies an object with its subtree and components; references into the subtree point at the copy.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    // Destruction waits for the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void keepAcrossLoads(GameObject& object);
    // A template stays inactive and is found by nothing but its path; copies of it are ordinary.
    void markTemplate(GameObject& object);

    // An active object by name, or by a path from a root ("MenuRoot/MainScreen").
    GameObject* find(std::string_view nameOrPath) const;
    // Like find, but also inactive objects and templates.
    GameObject* findAnywhere(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // The first enabled component of the type on an active object (inactive ones too when asked),
    // in tree order. A component activated in the same step counts before its own hooks ran.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject(includeInactive, [&](GameObject& o) {
            for (T* c : o.getComponents<T>())
                if (includeInactive || c->enabled()) {
                    found = c;
                    break;
                }
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject(includeInactive, [&](GameObject& o) {
            for (T* c : o.getComponents<T>())
                if (includeInactive || c->enabled()) out.push_back(c);
            return true;
        });
        return out;
    }
    // The list findObjectsOfType gives, kept until the tree next changes in a way it could see (an
    // object comes, goes, is switched on or off or moves in the tree; a component of the type
    // comes, goes or is switched on or off): for searches asked every frame of a big scene. The list
    // is the world's; a walk that changes the tree walks a copy.
    template <class T>
    const std::vector<T*>& objectsOfType() const {
        KeptSearch& kept = keptSearches_[typeid(T)];
        if (!kept.found) {
            kept.found = std::make_shared<std::vector<T*>>();
            kept.holds = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        }
        auto& found = *static_cast<std::vector<T*>*>(kept.found.get());
        if (kept.treeVersion != treeVersion_) {
            found = findObjectsOfType<T>();
            kept.treeVersion = treeVersion_;
        }
        return found;
    }
    const std::vector<GameObject*>& roots() const {
        compactRoots();
        return roots_;
    }
    std::size_t objectCount() const { return liveObjects_; }

    // --- Scenes: every object belongs to one; a load makes a new one active and unloads the old. ---
    int activeScene() const { return activeScene_; }
    int createScene();
    void setActiveScene(int scene) { activeScene_ = scene; }
    // A scene that takes over starts its fixed steps afresh: its first frames then step the same way
    // however many frames its load took, so the length of a load never changes what follows.
    void restartFixedSteps() { fixedAccumulator_ = 0; }
    void unloadScene(int scene);

    // --- Frame ---
    // One frame: input, fixed steps, per-frame hooks, routines, late hooks, drawing, destruction.
    void frame(double unscaledDeltaTime);
    // Delivers the quit hook to every component once; the caller then stops running frames.
    void quit();
    bool quitting() const { return quitting_; }
    void requestQuit(int status = 0) { quitRequested_ = true, exitStatus_ = status; }
    bool quitRequested() const { return quitRequested_; }
    int exitStatus() const { return exitStatus_; }

    // --- Services: one of each type, destroyed after the objects in reverse order of adding. ---
    template <class T, class... A>
    T& addService(A&&... args) {
        auto service = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *service;
        services_[typeid(T)] = service;
        serviceOrder_.push_back(service);
        if constexpr (std::is_base_of_v<FrameStage, T>) addStage(ref);
        return ref;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // --- Used by objects and components ---
    Object* resolve(Handle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    RoutineScheduler& routines() { return routines_; }
    // Runs the activation (or deactivation) of a subtree without touching its own active flags.
    void activate(GameObject& object);
    void deactivate(GameObject& object);
    // Activates several subtrees as one step: all are active before any creation hook runs.
    void activateAll(const std::vector<GameObject*>& objects);
    // Sets each object active, then activates them all as one step.
    void setActiveAll(const std::vector<GameObject*>& objects);
    // How many components each per-frame hook calls now: update, fixed update, late update.
    struct HookCounts {
        std::size_t update = 0, fixedUpdate = 0, lateUpdate = 0;
    };
    HookCounts hookCounts() const { return {updates_.size(), fixedUpdates_.size(), lateUpdates_.size()}; }

private:
    // The lifecycle's inner steps, for objects, components and transforms only.
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void enableComponent(Component& c);
    // An object's place, activity or existence changed: every kept search is out of date.
    void treeChanged() { ++treeVersion_; }
    // A component came, went or was switched: the searches for its types are out of date.
    void componentChanged(const Component& c) {
        for (auto& [type, kept] : keptSearches_)
            if (kept.holds && kept.holds(c)) kept.treeVersion = 0;
    }
    // Takes a component off one per-frame list for good: its hook turned out not to be overridden.
    void unlistHook(Component& c, unsigned hook);
    void disableComponent(Component& c);
    void attachComponent(GameObject& object, Component& c);
    void reparent(Transform& child, Transform* parent);
    void addStage(FrameStage& stage);

    template <class F>
    void forEachObject(bool includeInactive, F&& visit) const {
        compactRoots();
        for (GameObject* root : roots_)
            if (!walk(*root, includeInactive, visit)) return;
    }
    template <class F>
    static bool walk(GameObject& o, bool includeInactive, F& visit) {
        if (o.template_ || o.destroying_) return true;
        if (!includeInactive && !o.activeInHierarchy_) return true;
        if (!visit(o)) return false;
        for (Transform* child : o.transform().children())
            if (!walk(child->gameObject(), includeInactive, visit)) return false;
        return true;
    }

    void addRoot(GameObject& object);
    void removeChild(Transform& parent, Transform& child);
    void removeRoot(GameObject& object);
    void markActive(GameObject& object, std::vector<Ref<GameObject>>& marked);
    void runActivationHooks(GameObject& object);
    void compactRoots() const;
    Handle allocate(Object& object);
    void release(Object& object);
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    GameObject& instantiateWithPose(const GameObject& original, Transform* parent, const Pose* pose);
    void remapReferences(GameObject& copy, const std::unordered_map<std::uint32_t, Handle>& remap);
    GameObject& copyTree(const GameObject& original, Transform* parent,
                         std::unordered_map<std::uint32_t, Handle>& remap);
    void runStarts();
    void listHooks(Component& c);
    void runFixedSteps();
    void flushDestroyed();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void queueTree(GameObject& object);

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;  // never 0, so an empty handle resolves to nothing
    };

    Log log_;
    Time time_;
    StaticMoveLog staticMoves_;
    std::uint32_t generationBase_;
    Random random_;
    RoutineScheduler routines_{time_, log_};
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    mutable std::vector<GameObject*> roots_;  // tree order; holes left by removals until compacted
    mutable bool rootHoles_ = false;
    std::vector<std::unique_ptr<GameObject>> ownedBySlot_;  // owns every live object, by slot index
    std::size_t liveObjects_ = 0;
    HookList updates_{0}, fixedUpdates_{1}, lateUpdates_{2};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    double fixedAccumulator_ = 0;
    int activeScene_ = 0;
    int lastScene_ = 0;
    bool quitting_ = false;
    bool quitRequested_ = false;
    int exitStatus_ = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    std::vector<FrameStage*> stages_;
    std::vector<FrameStage*> stagesNow() const;
    struct KeptSearch {
        std::uint64_t treeVersion = 0;  // of the tree it was made for; 0: to be made again
        std::shared_ptr<void> found;
        bool (*holds)(const Component&) = nullptr;
    };
    std::uint64_t treeVersion_ = 1;
    mutable std::unordered_map<std::type_index, KeptSearch> keptSearches_;
};

}  // namespace quarn
