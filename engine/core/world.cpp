/*
 * Keeps objects and components in numbered slots reached through generation-checked handles, and
 * drives their hooks frame by frame. A new object is linked into the tree and then activated;
 * activation awakens and enables its components, and a component enters the per-frame lists once
 * its start hook has run. Destroying only marks and queues, and flushDestroyed frees the queue at
 * the end of the frame. Hooks may change the world during a walk, so the walks that call them rely
 * on refs, copied lists or indexed loops.
 */
#include "engine/core/world.h"

#include "engine/core/component_types.h"

#include <algorithm>

namespace quarn {

namespace {
// The worlds alive now, so that a reference kept past its world's end (a static Instance field)
// reads empty instead of touching freed memory. There are rarely more than two.
std::vector<const World*>& liveWorlds() {
    // Built on first use, so even a world constructed during static initialisation finds the list
    // ready.
    static std::vector<const World*> worlds;
    return worlds;
}
// Each world numbers its slot generations from its own base, so a handle from an ended world never
// matches a slot of a new world that happens to sit at the same address.
std::uint32_t nextGenerationBase() {
    static std::uint32_t base = 0;
    // The first world gets 1048576, the second 2097152, so a slot needs about a million reuses to
    // reach the next world's range. The 4096th sum wraps to 0, which is skipped.
    base += 1u << 20;
    return base == 0 ? (base = 1u << 20) : base;
}
}  // namespace

// The world pointer is only compared with the live ones until it is found, because it may point at
// freed memory.
Object* resolveHandle(World* world, Handle handle) {
    if (!world) return nullptr;
    const auto& live = liveWorlds();
    if (std::find(live.begin(), live.end(), world) == live.end()) return nullptr;
    return world->resolve(handle);
}

World::World(std::uint64_t seed) : generationBase_(nextGenerationBase()), random_(seed) { liveWorlds().push_back(this); }

World::~World() {
    // Removed roots leave null holes, and the loop below dereferences every entry.
    compactRoots();
    // Tear down every object with its hooks, then the services in reverse order of adding.
    for (GameObject* root : std::vector<GameObject*>(roots_)) queueTree(*root);
    // Stages and services still exist while these hooks run; they go only afterwards.
    flushDestroyed();
    stages_.clear();
    // The type table holds the services too: drop each one's entry there before its last reference.
    while (!serviceOrder_.empty()) {
        const void* last = serviceOrder_.back().get();
        // Matching by address removes every entry of a service that is listed under several types.
        std::erase_if(services_, [last](const auto& entry) { return entry.second.get() == last; });
        serviceOrder_.pop_back();
    }
    // Last, so that refs still resolve in the hooks run above.
    std::erase(liveWorlds(), this);
}

// --- Slots ---

Handle World::allocate(Object& object) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({nullptr, generationBase_});
        // Grows in step with slots_, so one index serves both tables. A component's entry stays
        // empty, since its object owns it.
        ownedBySlot_.emplace_back();
    }
    slots_[index].object = &object;
    object.world_ = this;
    object.handle_ = {index, slots_[index].generation};
    return object.handle_;
}

// Frees only the slot, not the object. Raising the generation makes every handle given out so far
// stale before the index is used again.
void World::release(Object& object) {
    Slot& slot = slots_[object.handle_.index];
    slot.object = nullptr;
    // On overflow the count restarts at the world's base, so generation 0 is never given out.
    if (++slot.generation == 0) slot.generation = generationBase_;
    freeSlots_.push_back(object.handle_.index);
}


// --- Creation and activation ---

GameObject& World::createObject(std::string name, Transform* parent, bool active) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& object = *owned;
    Handle handle = allocate(object);
    ownedBySlot_[handle.index] = std::move(owned);
    ++liveObjects_;
    // Children join their parent's scene even when another scene is the active one.
    object.scene_ = parent ? parent->gameObject().scene_ : activeScene_;
    object.activeSelf_ = active;
    // Listed as a root even when a parent is given, because reparent takes a parentless child out
    // of the root list.
    addRoot(object);
    if (parent) reparent(object.transform(), parent);
    // Under an active parent, reparent has already activated the object and markActive returns at
    // once; this call matters for roots.
    if (active && (!parent || parent->gameObject().activeInHierarchy_) && !object.template_) activate(object);
    return object;
}

// On an inactive object the component only gets its slot and owner; runActivationHooks awakens it
// once the object becomes active.
void World::attachComponent(GameObject& object, Component& c) {
    allocate(c);
    c.owner_ = &object;
    componentChanged(c);
    if (object.activeInHierarchy_) {
        c.awoken_ = true;
        c.awake();
        // All three are tested after awake, which may have disabled the component, deactivated the
        // object or destroyed either.
        if (c.enabled_ && object.activeInHierarchy_ && !c.destroying_) enableComponent(c);
    }
}

void World::activate(GameObject& object) { activateAll({&object}); }

void World::activateAll(const std::vector<GameObject*>& objects) {
    // Everything becomes active in the hierarchy first, so that a creation hook looking for another
    // object of the same activation finds it before that object's own hooks ran.
    std::vector<Ref<GameObject>> marked;
    for (GameObject* o : objects) markActive(*o, marked);
    // Refs rather than pointers, since earlier hooks may have led to a later object being freed.
    for (auto& ref : marked)
        if (GameObject* o = ref.get()) runActivationHooks(*o);
}

void World::setActiveAll(const std::vector<GameObject*>& objects) {
    // All flags are set before any activation, so the list's order does not matter: with child
    // before parent, the child is refused at first and then reached through its parent.
    for (GameObject* o : objects) o->activeSelf_ = true;
    activateAll(objects);
}

// Appends parents before their children, which is also the order their hooks run in. A refused
// object ends the descent, so everything below it stays inactive too.
void World::markActive(GameObject& object, std::vector<Ref<GameObject>>& marked) {
    if (!object.activeSelf_ || object.activeInHierarchy_ || object.destroying_ || object.template_) return;
    Transform* parent = object.transform().parent();
    if (parent && !parent->gameObject().activeInHierarchy_) return;
    object.activeInHierarchy_ = true;
    marked.emplace_back(&object);
    treeChanged();
    for (Transform* child : object.transform().children()) markActive(child->gameObject(), marked);
}

void World::runActivationHooks(GameObject& object) {
    // Indexed loop: hooks may add components while we walk.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;  // a hook deactivated the object again
        Component& c = *object.components_[i];
        if (c.destroying_) continue;
        // Awake runs once in a component's life; later activations only enable it.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        // A component that attachComponent enabled during this loop is already running and is
        // passed over.
        if (c.enabled_ && !c.running_ && object.activeInHierarchy_ && !c.destroying_) enableComponent(c);
    }
}

void World::deactivate(GameObject& object) {
    if (!object.activeInHierarchy_) return;
    // Cleared before the hooks run, so they see the object as inactive. activeSelf_ is untouched
    // here and below, so the same children return when the object is activated again.
    object.activeInHierarchy_ = false;
    treeChanged();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.running_) disableComponent(c);
        // Done for disabled components as well, because disableComponent does not stop routines.
        c.stopAllRoutines();
    }
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        deactivate(object.transform().child(i).gameObject());
}

void World::enableComponent(Component& c) {
    if (c.running_) return;
    // Set before onEnable, so a nested call from that hook returns at once instead of enabling
    // twice.
    c.running_ = true;
    // The per-frame lists hold started components only, so their walks test nothing per member.
    if (c.started_)
        listHooks(c);
    else
        pendingStarts_.emplace_back(&c);
    c.onEnable();
}

void World::listHooks(Component& c) {
    // A set bit marks a hook the component does not use, which keeps it out of that list.
    if (!(c.unusedHooks_ & Component::kUpdateHook)) updates_.add(c);
    if (!(c.unusedHooks_ & Component::kFixedUpdateHook)) fixedUpdates_.add(c);
    if (!(c.unusedHooks_ & Component::kLateUpdateHook)) lateUpdates_.add(c);
}

void World::unlistHook(Component& c, unsigned hook) {
    // Remembered in the component, so enabling it again does not put it back on the list.
    c.unusedHooks_ |= hook;
    if (hook == Component::kUpdateHook) updates_.remove(c);
    if (hook == Component::kFixedUpdateHook) fixedUpdates_.remove(c);
    if (hook == Component::kLateUpdateHook) lateUpdates_.remove(c);
}

void World::disableComponent(Component& c) {
    if (!c.running_) return;
    c.running_ = false;
    // The component may not have started yet, so remove must accept one that is not listed.
    updates_.remove(c);
    fixedUpdates_.remove(c);
    lateUpdates_.remove(c);
    c.onDisable();
}

void World::addStage(FrameStage& stage) {
    // upper_bound places the new stage after those of equal rank, so equals run in the order they
    // were added: a 2 added to 1, 2, 2, 3 becomes the fourth.
    const auto after = std::upper_bound(stages_.begin(), stages_.end(), stage.stage(),
                                        [](Stage s, const FrameStage* other) { return s < other->stage(); });
    stages_.insert(after, &stage);
}

void World::reparent(Transform& child, Transform* parent) {
    treeChanged();
    if (Transform* old = child.parent_) {
        removeChild(*old, child);
    } else {
        removeRoot(child.gameObject());
    }
    child.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&child);
    } else {
        addRoot(child.gameObject());
    }
    // The local pose is kept, so under another parent the world poses of the child and its subtree
    // must be computed anew.
    child.moved();
    GameObject& object = child.gameObject();
    // An active object moved under an inactive parent is deactivated here, and moving it back to
    // the root activates it again.
    const bool shouldBeActive = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (shouldBeActive && !object.activeInHierarchy_) activate(object);
    if (!shouldBeActive && object.activeInHierarchy_) deactivate(object);
}

void World::keepAcrossLoads(GameObject& object) {
    // The whole tree is marked from its root, because unloadScene looks only at the scene of
    // roots.
    GameObject& root = object.transform().root().gameObject();
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = kSurvivingScene;
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
}

void World::markTemplate(GameObject& object) {
    treeChanged();
    if (object.activeInHierarchy_) deactivate(object);
    // From now on markActive refuses this object and so never reaches its children. Copies do not
    // inherit the flag.
    object.template_ = true;
}

// --- Copies ---

GameObject& World::copyTree(const GameObject& original, Transform* parent,
                            std::unordered_map<std::uint32_t, Handle>& remap) {
    // Built inactive, so no hook sees a half-copied subtree.
    GameObject& copy = createObject(original.name, parent, false);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.transform().localPosition_ = original.transform().localPosition_;
    copy.transform().localRotation_ = original.transform().localRotation_;
    copy.transform().localScale_ = original.transform().localScale_;
    copy.transform().static_ = original.transform().static_;
    // The pose fields were written directly, so this one call marks the subtree as moved for all
    // three.
    copy.transform().moved();
    // Keyed by the original's slot index; remapReferences later uses it to turn references within
    // the original into references within the copy.
    remap[original.handle().index] = copy.handle();
    for (const auto& c : original.components_) {
        if (c->destroying_) continue;
        const ComponentDescriptor* type = Reflection::global().find(*c);
        if (!type) {
            // Only this component is left out; the rest of the tree is still copied.
            log_.error("cannot copy component of unregistered type on '{}'", original.name);
            continue;
        }
        std::unique_ptr<Component> clone = type->clone(*c);
        Component& added = copy.addComponent(std::move(clone));
        remap[c->handle().index] = added.handle();
    }
    for (Transform* child : original.transform().children()) {
        GameObject& childCopy = copyTree(child->gameObject(), &copy.transform(), remap);
        // Set without activating anything, as the copy's root is still inactive.
        // instantiateWithPose decides the root's own flag and then activates the whole tree.
        childCopy.activeSelf_ = child->gameObject().activeSelf_;
    }
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    return instantiateWithPose(original, parent, nullptr);
}

GameObject& World::instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
    const Pose pose{position, rotation};
    return instantiateWithPose(original, parent, &pose);
}

GameObject& World::instantiateWithPose(const GameObject& original, Transform* parent, const Pose* pose) {
    std::unordered_map<std::uint32_t, Handle> remap;
    GameObject& copy = copyTree(original, parent, remap);
    remapReferences(copy, remap);
    if (pose) {  // placed before activation, so creation hooks see the final pose
        copy.transform().setPosition(pose->position);
        copy.transform().setRotation(pose->rotation);
    }
    // A template's copy becomes active even if the template's own flag is off.
    copy.activeSelf_ = original.activeSelf_ || original.template_;
    if (copy.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_)) activate(copy);
    return copy;
}

void World::remapReferences(GameObject& copy, const std::unordered_map<std::uint32_t, Handle>& remap) {
    std::vector<GameObject*> stack{&copy};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            const ComponentDescriptor* type = Reflection::global().find(*c);
            if (!type || !type->visitRefs) continue;
            type->visitRefs(*c, [&](RefBase& ref) {
                // The map knows slot indices but not generations. Without this test, a stale
                // reference to slot 7 would be rebound if slot 7 now held one of the copied
                // objects.
                if (ref.world() != this || !resolve(ref.handle())) return;
                auto it = remap.find(ref.handle().index);
                // If the original in slot 7 was copied to slot 12, a reference to 7 now names 12.
                // Targets outside the copied tree are not in the map and stay shared with the
                // original.
                if (it != remap.end()) ref.rebind(this, it->second);
            });
        }
        for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
    }
}

// --- Queries ---

GameObject* World::find(std::string_view path) const {
    const auto slash = path.find('/');
    if (slash != std::string_view::npos) {
        GameObject* found = findAnywhere(path);
        // The first object on the path decides: if it is inactive, the result is null.
        return found && found->activeInHierarchy_ ? found : nullptr;
    }
    GameObject* found = nullptr;
    forEachObject(false, [&](GameObject& o) {
        if (o.name == path) found = &o;
        // Returning false ends the walk at the first match.
        return found == nullptr;
    });
    return found;
}

GameObject* World::findAnywhere(std::string_view path) const {
    compactRoots();
    const auto slash = path.find('/');
    // "Room/Door" gives the head "Room"; without a slash, substr takes the whole path.
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name != head || root->destroying_) continue;
        if (slash == std::string_view::npos) return root;
        // If the rest of the path is missing under this root, the search goes on with the next
        // root of the same name.
        if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject(false, [&](GameObject& o) {
        if (o.tag == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject(false, [&](GameObject& o) {
        if (o.tag == tag) out.push_back(&o);
        return true;
    });
    return out;
}

void World::removeChild(Transform& parent, Transform& child) {
    // Children are destroyed last first, so the one to remove is usually at the back.
    auto& children = parent.children_;
    auto it = std::find(children.rbegin(), children.rend(), &child);
    // A reverse iterator's base lies one element further on, so it is advanced first: for B in A,
    // B, C this yields B's own position. Erasing keeps the siblings in order.
    if (it != children.rend()) children.erase(std::next(it).base());
}

void World::addRoot(GameObject& object) {
    treeChanged();
    object.rootSlot_ = static_cast<int>(roots_.size());
    roots_.push_back(&object);
}

void World::removeRoot(GameObject& object) {
    // -1 means the object is not a root, so removing it a second time does nothing.
    const int slot = std::exchange(object.rootSlot_, -1);
    if (slot < 0) return;
    if (static_cast<std::size_t>(slot) + 1 == roots_.size()) {
        roots_.pop_back();
    } else {
        // A hole keeps the other roots' slots valid without shifting them. Removing B from A, B, C
        // leaves C at 2 until compactRoots moves it to 1.
        roots_[static_cast<std::size_t>(slot)] = nullptr;
        rootHoles_ = true;
    }
}

// Must run before roots_ is walked, as it removes the nulls and renumbers the remaining roots in
// their old order.
void World::compactRoots() const {
    if (!rootHoles_) return;
    std::erase(roots_, nullptr);
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = static_cast<int>(i);
    rootHoles_ = false;
}

// --- Scenes ---

int World::createScene() { return ++lastScene_; }

void World::unloadScene(int scene) {
    compactRoots();
    // Only roots are tested; each takes its whole tree along. The objects are queued here and
    // freed by flushDestroyed.
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (root->scene_ == scene) destroy(*root);
}

// --- Destruction ---

void World::destroy(GameObject& object) {
    // The flag is set when queueing, so destroying an object again has no effect.
    if (object.destroying_) return;
    queueTree(object);
}

void World::queueTree(GameObject& object) {
    treeChanged();
    object.destroying_ = true;
    // Parents are queued before children but free them first, so the children's own refs read
    // empty when their turn comes. The same covers a child that was already queued by itself.
    destroyQueue_.emplace_back(&object);
    // Flagged so that activation and copying skip them, but not queued: they go with their object.
    for (auto& c : object.components_) c->destroying_ = true;
    object.componentsChanged();
    for (Transform* child : object.transform().children()) queueTree(child->gameObject());
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    component.owner_->componentsChanged();
    componentDestroyQueue_.emplace_back(&component);
    componentChanged(component);
}

void World::destroyNow(Component& c) {
    componentChanged(c);
    if (c.running_) disableComponent(c);
    c.stopAllRoutines();
    // A component that was never awoken gets no onDestroy, so the two hooks stay paired.
    if (c.awoken_) c.onDestroy();
    GameObject& owner = *c.owner_;
    // The slot is released while the component still exists, since its handle is read from it; the
    // erase below frees it.
    release(c);
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != owner.components_.end()) owner.components_.erase(it);
    owner.componentsChanged();
}

void World::destroyNow(GameObject& object) {
    treeChanged();
    // Children first, so no hook of a child sees its parent gone.
    while (object.transform().childCount() > 0) destroyNow(object.transform().children().back()->gameObject());
    // The children are gone by now, so this disables only the object's own components.
    if (object.activeInHierarchy_) deactivate(object);
    for (auto& c : object.components_) {
        c->stopAllRoutines();
        if (c->awoken_) c->onDestroy();
    }
    // A separate loop, so that during every onDestroy the sibling components can still be
    // resolved.
    for (auto& c : object.components_) release(*c);
    object.components_.clear();
    object.componentsChanged();
    if (Transform* parent = object.transform().parent_) {
        removeChild(*parent, object.transform());
    } else {
        removeRoot(object);
    }
    // Read beforehand, because the reset at the end frees the object.
    const std::uint32_t index = object.handle().index;
    release(object);
    --liveObjects_;
    ownedBySlot_[index].reset();
}

// Hooks run here may destroy more, so the passes repeat until both queues are empty.
void World::flushDestroyed() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        // Components of an object that is itself going are skipped, since destroyNow for the
        // object ends them with it.
        for (auto& ref : components)
            if (Component* c = ref.get(); c && !c->owner_->destroying_) destroyNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) destroyNow(*o);
    }
}

// --- Frame ---

void World::runStarts() {
    // Components enabled by a start hook start in the next pass.
    auto batch = std::move(pendingStarts_);
    // A moved-from vector has unspecified contents; clearing it gives the hooks an empty list to
    // add to.
    pendingStarts_.clear();
    for (auto& ref : batch) {
        Component* c = ref.get();
        // A component enabled twice before its start is queued twice, and started_ drops the
        // second entry. One disabled meanwhile is dropped too, and enabling it queues it again.
        if (!c || c->started_ || !c->running_) continue;
        // Set before the hook, so enabling the component from within start does not queue it once
        // more.
        c->started_ = true;
        c->start();
        if (c->running_) listHooks(*c);
    }
}

// A stage made on first use while the stages run (effects, say, when a hook first shows one) joins
// them from the next pass: the pass walks the list as it was when it began.
std::vector<FrameStage*> World::stagesNow() const { return stages_; }

void World::runFixedSteps() {
    if (time_.timeScale <= 0.0f) return;
    // The remainder carries over: with steps of 0.02, a frame of 0.05 runs two and leaves 0.01,
    // and the next frame of 0.05 runs three.
    fixedAccumulator_ += time_.deltaTime;
    const float saved = time_.deltaTime;
    time_.inFixedStep = true;
    // Hooks that scale by deltaTime get the step length here; the frame's value is put back after
    // the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    const double step = time_.fixedDeltaTime;
    // The small tolerance counts a step that rounding left just short; otherwise it would slip to
    // the next frame.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        ++time_.fixedStepCount;
        // Repeated for every step, so a component enabled during the previous one starts now and
        // takes part in this one.
        runStarts();
        fixedUpdates_.forEach([](Component& c) { c.fixedUpdate(); });
        for (FrameStage* stage : stagesNow()) stage->fixedStep(time_.fixedDeltaTime);
        routines_.resumeFixedStep();
    }
    time_.inFixedStep = false;
    time_.deltaTime = saved;
}

void World::frame(double unscaledDeltaTime) {
    const float unscaled = static_cast<float>(std::max(0.0, unscaledDeltaTime));
    time_.unscaledDeltaTime = unscaled;
    // The cap applies before scaling: with the default cap and a scale of 2, a stall of one second
    // advances game time by two thirds of a second.
    time_.deltaTime = std::min(unscaled, time_.maximumDeltaTime) * time_.timeScale;
    // Moves a fifth of the way to the new value each frame: 0.02 followed by 0.03 gives 0.022. The
    // first frame has nothing to blend with and takes its value directly.
    time_.smoothDeltaTime = time_.frameCount == 0 ? time_.deltaTime
                                                  : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
    time_.time += time_.deltaTime;
    // The unscaled clocks take the full frame time, without the cap.
    time_.unscaledTime += unscaled;
    time_.realtimeSinceStartup += unscaled;
    ++time_.frameCount;

    for (FrameStage* stage : stagesNow()) stage->beginFrame();
    runFixedSteps();
    // Needed besides the call in runFixedSteps, since a short frame may run no fixed step at all.
    runStarts();
    updates_.forEach([](Component& c) { c.update(); });
    routines_.resumeFrame();
    lateUpdates_.forEach([](Component& c) { c.lateUpdate(); });
    for (FrameStage* stage : stagesNow()) stage->render();
    // Freed last, when no hook list is being walked, so objects destroyed during the frame stay in
    // memory through its hooks and rendering.
    flushDestroyed();
}

void World::quit() {
    if (quitting_) return;
    quitting_ = true;
    // Collected before any hook runs, so hooks that create or destroy objects cannot disturb the
    // walk; freed components then read as empty.
    std::vector<Ref<Component>> all;
    forEachObject(true, [&](GameObject& o) {
        for (auto& c : o.components_) all.emplace_back(c.get());
        return true;
    });
    for (auto& ref : all)
        if (Component* c = ref.get()) c->onApplicationQuit();
}

}  // namespace quarn
