/*
 * Plays effects: it keeps definitions by name, a slot for each effect started and one flat list of
 * all their particles. spawn and attach go through start, which takes a slot and births what is
 * due at once; step then simulates once per frame, and submit turns the particles into draws when
 * the renderer asks. A particle knows its effect by slot index and its settings by emitter index,
 * so a slot is given up, or its definition replaced, only when its particles are gone. Handles
 * carry the slot's generation, so a reused slot refuses older ones.
 */
#include "engine/fx/effects.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/draw_queue.h"
#include "engine/render/mesh_library.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/content_folder.h"

#include <fmt/format.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace quarn {

namespace {

constexpr float kGravity = 9.81f;
// A frame longer than this (a hitch, a paused game resuming) is simulated as this long.
constexpr float kLongestStep = 0.1f;

// Turns the effect's own +y, the axis of the emission cone, towards the normal. A zero, tiny or
// NaN normal cannot be normalised and gives the identity, so the cone then points straight up.
glm::quat rotationTowards(glm::vec3 normal) {
    const float length = glm::length(normal);
    if (!(length > 1e-6f)) return {1, 0, 0, 0};
    return glm::rotation(glm::vec3(0, 1, 0), normal / length);
}

// Blends between evenly spaced colours. With three colours and t 0.75, x is 1.5, so the result
// lies halfway between the second and third. The list must not be empty.
Color colourAt(const std::vector<Color>& colours, float t) {
    if (colours.size() == 1) return colours[0];
    const float x = std::clamp(t, 0.0f, 1.0f) * float(colours.size() - 1);
    // At t 1 with three colours x is 2; holding i at 1 makes f 1, which gives the last colour
    // without reading past the end.
    const std::size_t i = std::min(std::size_t(x), colours.size() - 2);
    const float f = x - float(i);
    const Color &a = colours[i], &b = colours[i + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// A round, soft-edged puff: opaque in the middle and thinning smoothly to nothing at the rim, so
// smoke and dust read as haze rather than as solid shapes.
Texture softPuff() {
    constexpr int kSide = 64;
    std::vector<std::uint8_t> rgba(std::size_t(kSide * kSide * 4), 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixel centres are mapped to -1..1 on both axes, so the rim is the circle of radius 1
            // and the corners clamp to zero. Halfway to the rim edge is 0.75 and alpha about 143
            // of 255; red, green and blue stay 255 throughout.
            const glm::vec2 fromMiddle = (glm::vec2(x, y) + 0.5f) / float(kSide) * 2.0f - 1.0f;
            const float edge = std::clamp(1.0f - glm::dot(fromMiddle, fromMiddle), 0.0f, 1.0f);
            rgba[std::size_t((y * kSide + x) * 4 + 3)] = std::uint8_t(std::lround(255 * edge * edge));
        }
    }
    return Texture(kSide, kSide, std::move(rgba));
}

std::string contentEffectsFolder(const World& world) {
    if (const ContentFolder* folder = world.service<ContentFolder>()) return folder->file("effects");
    return ContentFolder{defaultContentFolder()}.file("effects");
}

}  // namespace

// Takes one number from the world's generator as the seed of its own. Later draws for particles
// then leave the world's sequence alone, however many are born.
Effects::Effects(World& world)
    : world_(world), random_(std::uint64_t(world.random().range(0, 1 << 30))), puff_(softPuff()),
      activeScene_(world.activeScene()) {
    // The subscription is made only here, so the renderer has to be a service already when this
    // object is built. Stepping inside the callback makes the draws show this frame's state even
    // if render has not run yet.
    if (auto* renderer = world_.service<Renderer>())
        drawSubscription_ = renderer->beforeDraw.subscribe([this](DrawQueue& queue) {
            step();
            submit(queue);
        });
}

// The callback captures this, so it must not outlive the object.
Effects::~Effects() {
    if (auto* renderer = world_.service<Renderer>(); renderer && drawSubscription_) renderer->beforeDraw.unsubscribe(drawSubscription_);
}

Effects& Effects::of(World& world) {
    if (auto* existing = world.service<Effects>()) return *existing;
    return world.addService<Effects>(world);
}

// Returns how many files were read. A broken file is reported and skipped, so it does not keep the
// others from loading; a folder that cannot be opened gives an empty listing and 0.
int Effects::loadFolder(const std::string& folder) {
    int read = 0;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes definitions and error reports come in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        EffectDefinition effect;
        std::string message;
        if (!loadEffectFile(file.string(), effect, message)) {
            ContentErrors::of(world_).report(file.string(), message);
            continue;
        }
        define(file.stem().string(), std::move(effect));
        ++read;
    }
    return read;
}

void Effects::loadContentOnce() {
    if (contentLoaded_) return;
    // Set before loading, because loadFolder calls define, which calls back into this method and
    // would otherwise recurse without end.
    contentLoaded_ = true;
    loadFolder(contentEffectsFolder(world_));
}

void Effects::define(std::string name, EffectDefinition effect) {
    // The content files go in first, so a definition made in code replaces the file of the same
    // name instead of being overwritten by it later.
    loadContentOnce();
    const auto [it, added] = definitions_.try_emplace(std::move(name));
    const EffectDefinition* old = &it->second;
    // What plays the old definition ends now: its particles refer to the old emitters.
    if (!added) {
        // Particles go before the new settings are assigned: the entry keeps its address, and an
        // old emitter index could lie beyond the new list.
        std::erase_if(particles_, [&](const Particle& p) { return instances_[p.effect].definition == old; });
        for (Instance& instance : instances_)
            if (instance.definition == old) instance.inUse = false;
    }
    it->second = std::move(effect);
}

const EffectDefinition* Effects::find(std::string_view name) const {
    // Looking a name up may trigger the first load, hence the cast in a const method.
    const_cast<Effects*>(this)->loadContentOnce();
    auto it = definitions_.find(name);
    return it == definitions_.end() ? nullptr : &it->second;
}

EffectHandle Effects::spawn(std::string_view name, glm::vec3 position, glm::vec3 normal) {
    return start(name, position, rotationTowards(normal), nullptr, {});
}

// The offset is in the followed transform's space. It is kept, and simulate works the place out
// again from it at each step.
EffectHandle Effects::attach(std::string_view name, Transform& follow, glm::vec3 offset) {
    return start(name, follow.transformPoint(offset), follow.rotation(), &follow, offset);
}

EffectHandle Effects::start(std::string_view name, glm::vec3 position, glm::quat rotation, Transform* follow,
                            glm::vec3 offset) {
    const EffectDefinition* definition = find(name);
    if (!definition) {
        ContentErrors::of(world_).report("effect " + std::string(name), fmt::format("effects: no effect is named \"{}\"", name));
        return {};
    }
    // Reuses the first free slot and grows the list only when there is none. Particles hold
    // indices rather than pointers, so growth does not disturb them.
    auto free = std::find_if(instances_.begin(), instances_.end(), [](const Instance& i) { return !i.inUse; });
    if (free == instances_.end()) free = instances_.insert(instances_.end(), Instance{});
    Instance& instance = *free;
    // The generation must survive the reset below. If the slot last had generation 3, the new
    // handle carries 4, and live refuses a handle that still says 3.
    const std::uint32_t generation = instance.generation + 1;
    instance = Instance{};
    instance.generation = generation;
    instance.inUse = true;
    instance.definition = definition;
    instance.position = position;
    instance.rotation = rotation;
    instance.follow = follow;
    instance.following = follow != nullptr;
    instance.offset = offset;
    instance.owed.assign(definition->emitters.size(), 0.0f);
    const MeshLibrary& library = MeshLibrary::of(world_);
    for (const EmitterSettings& emitter : definition->emitters) {
        const MeshId mesh = library.find(emitter.sprite ? "quad" : emitter.mesh);
        if (!mesh)
            ContentErrors::of(world_).report("mesh " + emitter.mesh,
                                             fmt::format("effect \"{}\": no mesh is named \"{}\"", name, emitter.mesh));
        // A missing mesh is stored as well, to keep this list parallel to the emitters; submit
        // skips its particles.
        instance.meshes.push_back(mesh);
    }
    const auto index = std::uint32_t(free - instances_.begin());
    // A step of no length births the bursts that have no delay, so they exist before the next
    // simulate.
    emit(instance, index, 0);
    return {index, generation};
}

Effects::Instance* Effects::live(EffectHandle handle) {
    if (!handle.valid() || handle.index >= instances_.size()) return nullptr;
    Instance& instance = instances_[handle.index];
    return instance.inUse && instance.generation == handle.generation ? &instance : nullptr;
}

const Effects::Instance* Effects::live(EffectHandle handle) const { return const_cast<Effects*>(this)->live(handle); }

// Only ends the births. Particles in flight live out their time, and playing stays true until
// simulate frees the slot.
void Effects::stop(EffectHandle effect) {
    if (Instance* instance = live(effect)) instance->emitting = false;
}

bool Effects::playing(EffectHandle effect) const { return live(effect) != nullptr; }

// Ends each effect that does not follow an object active in the hierarchy, including those placed
// at a fixed point. Their particles vanish at once instead of living out their time.
void Effects::endLeftBehind() {
    std::vector<bool> ended(instances_.size(), false);
    for (std::size_t i = 0; i < instances_.size(); ++i) {
        Instance& instance = instances_[i];
        const Transform* follow = instance.follow.get();
        if (!instance.inUse || (follow && follow->gameObject().activeInHierarchy())) continue;
        ended[i] = true;
        instance.inUse = false;
        instance.follow = {};
        instance.following = false;
        instance.particles = 0;
    }
    // Needed before the slots are reused: a particle left over would take on the settings of
    // whichever effect got its index.
    std::erase_if(particles_, [&](const Particle& p) { return ended[p.effect]; });
}

std::size_t Effects::liveEffects() const {
    return std::size_t(std::count_if(instances_.begin(), instances_.end(), [](const Instance& i) { return i.inUse; }));
}

// Births the particles due over the next `dt` seconds of the instance's emitters.
void Effects::emit(Instance& instance, std::uint32_t index, float dt) {
    const EffectDefinition& definition = *instance.definition;
    const float before = instance.elapsed, after = before + dt;
    bool anyLeft = false;
    for (std::size_t e = 0; e < definition.emitters.size(); ++e) {
        const EmitterSettings& emitter = definition.emitters[e];
        const float start = emitter.delay;
        // A looping effect never reaches its end, so duration plays no part in it.
        const float end = definition.loop ? INFINITY : start + emitter.duration;
        // In a step with length, a burst comes when its delay is crossed: with delay 0.5, elapsed
        // 0.45 and dt 0.1, before lies below 0.5 and after, 0.55, beyond it.
        if (dt == 0 ? before == start : before < start && after >= start)
            for (int i = 0; i < emitter.burst; ++i) bear(instance, index, e);
        // Only the part of the step inside the emission window counts, so a step that overlaps the
        // start or end births in proportion.
        const float from = std::max(before, start), to = std::min(after, end);
        if (emitter.rate > 0 && to > from) {
            // Fractions carry over between steps. At rate 25 and dt 0.1 the first step owes 2.5
            // and births 2; the 0.5 left makes 3 in the next.
            instance.owed[e] += (to - from) * emitter.rate;
            for (; instance.owed[e] >= 1; instance.owed[e] -= 1) bear(instance, index, e);
        }
        anyLeft = anyLeft || after < end || after < start;
    }
    instance.elapsed = after;
    if (!anyLeft) instance.emitting = false;
}

// Past the bound a particle is not born: the frame's cost stays bounded whatever the files ask for.
bool Effects::roomForOneMore(const Instance& instance) {
    if (particles_.size() < kMaxLiveParticles) return true;
    // The set remembers definitions by address, so the warning comes at a definition's first
    // refusal and not for each particle. A refused birth is still taken off what is owed, so it is
    // not made up later.
    if (toldOverBound_.insert(instance.definition).second) {
        const auto named = std::find_if(definitions_.begin(), definitions_.end(),
                                        [&](const auto& entry) { return &entry.second == instance.definition; });
        world_.log().warning("effect \"{}\": more than {} live particles asked for; the rest are not born",
                             named == definitions_.end() ? "?" : named->first, kMaxLiveParticles);
    }
    return false;
}

void Effects::bear(Instance& instance, std::uint32_t index, std::size_t e) {
    if (!roomForOneMore(instance)) return;
    const EmitterSettings& emitter = instance.definition->emitters[e];
    const float spread = glm::radians(std::clamp(emitter.spread, 0.0f, 180.0f));
    // A direction within the cone around +y, evenly over the cap's area.
    const float cosine = 1 - random_.value() * (1 - std::cos(spread));
    // With spread 180 the cosine runs from 1 to -1, the whole sphere; with 90 it stops at 0, a
    // hemisphere; with 0 it stays 1, straight along +y. The max keeps rounding from putting a
    // negative number under the root.
    const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    const float around = random_.range(0.0f, glm::two_pi<float>());
    const glm::vec3 direction(sine * std::cos(around), cosine, sine * std::sin(around));
    const glm::vec3 jitter = emitter.volume * glm::vec3(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f));
    Particle p{};
    const glm::vec3 localVelocity = direction * random_.range(emitter.speed.x, emitter.speed.y);
    // Local particles are stored in the effect's frame and turned by its rotation in submit. The
    // settings' velocity is in world space, so it is turned back here to come out right at the
    // rotation the effect has at birth.
    if (emitter.space == ParticleSpace::Local) {
        p.position = jitter;
        p.velocity = localVelocity + glm::inverse(instance.rotation) * emitter.velocity;
    } else {
        p.position = instance.position + instance.rotation * jitter;
        p.velocity = instance.rotation * localVelocity + emitter.velocity;
    }
    p.spinAxis = random_.onUnitSphere();
    p.age = 0;
    p.lifetime = random_.range(emitter.lifetime.x, emitter.lifetime.y);
    p.size = random_.range(emitter.size.x, emitter.size.y);
    p.spinRate = glm::radians(random_.range(emitter.spin.x, emitter.spin.y));
    p.effect = index;
    p.emitter = std::uint16_t(e);
    particles_.push_back(p);
    ++instance.particles;
}

void Effects::beginFrame() { loadContentOnce(); }

void Effects::render() { step(); }

void Effects::step() {
    // Both render and the draw callback lead here; whichever comes first in a frame simulates, and
    // the other finds the frame done.
    if (steppedFrame_ == world_.time().frameCount) return;
    steppedFrame_ = world_.time().frameCount;
    if (world_.activeScene() != activeScene_) {
        activeScene_ = world_.activeScene();
        endLeftBehind();
    }
    simulate(std::min(world_.time().deltaTime, kLongestStep));
}

// Runs the given time as a single step, without the cap on long frames and without marking the
// frame as stepped.
void Effects::advance(float seconds) { simulate(seconds); }

void Effects::simulate(float dt) {
    for (std::uint32_t i = 0; i < instances_.size(); ++i) {
        Instance& instance = instances_[i];
        if (!instance.inUse) continue;
        // following stays set when the followed transform is gone, which tells that case from an
        // effect that never followed anything. The effect then stops emitting, and its last
        // position and rotation stay for the local particles still alive.
        if (instance.following) {
            if (Transform* follow = instance.follow.get()) {
                instance.position = follow->transformPoint(instance.offset);
                instance.rotation = follow->rotation();
            } else {
                instance.emitting = false;
            }
        }
        if (instance.emitting) emit(instance, i, dt);
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Has to come before the overwrite below, which replaces p.effect. The count must
            // match the list, since the last loop frees a slot by it.
            --instances_[p.effect].particles;
            // The last particle fills the gap, so removal costs the same anywhere but does not
            // keep the order. i stays put because the particle moved in has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        const EmitterSettings& emitter = instances_[p.effect].definition->emitters[p.emitter];
        p.velocity.y -= emitter.gravity * kGravity * dt;
        // Without the floor, strong drag over a long step would reverse the flight: drag 15 and dt
        // 0.1 give -0.5, held at 0, which stops the particle.
        p.velocity *= std::max(0.0f, 1 - emitter.drag * dt);
        p.position += p.velocity * dt;
        ++i;
    }
    // A slot is freed only when it neither emits nor has particles, so an effect waiting out a
    // delay keeps its place.
    for (Instance& instance : instances_)
        if (instance.inUse && !instance.emitting && instance.particles == 0) instance.inUse = false;
}

void Effects::submit(DrawQueue& queue) const {
    for (const Particle& p : particles_) {
        const Instance& instance = instances_[p.effect];
        const MeshId mesh = instance.meshes[p.emitter];
        if (!mesh) continue;
        const EmitterSettings& emitter = instance.definition->emitters[p.emitter];
        const float life = p.age / p.lifetime;
        // Goes linearly from the birth size to endSize times it: size 0.2 with endSize 0.5 is 0.15
        // at half life.
        const float size = p.size * (1 + (emitter.endSize - 1) * life);
        const bool local = emitter.space == ParticleSpace::Local;
        const glm::vec3 position = local ? instance.position + instance.rotation * p.position : p.position;
        const glm::vec3 velocity = local ? instance.rotation * p.velocity : p.velocity;
        glm::mat3 basis;
        const float speed = glm::length(velocity);
        if (emitter.stretch > 0 && speed > 1e-3f) {
            // Long along the flight: streaks, tracers, sparks.
            const glm::vec3 along = velocity / speed;
            // The cross product needs an axis that is not parallel to the flight, or it would be
            // zero and normalise to NaN; near the vertical x stands in for y.
            const glm::vec3 side = glm::normalize(glm::cross(along, std::abs(along.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
            // The mesh's y axis lies along the flight. With stretch 0.1 at 10 metres per second
            // the length is doubled while the width stays at size.
            basis = glm::mat3(side * size, along * size * (1 + emitter.stretch * speed), glm::cross(side, along) * size);
        } else if (emitter.sprite) {
            // In the view's frame: turning about the line of sight as the particle spins.
            basis = glm::mat3_cast(glm::angleAxis(p.spinRate * p.age + p.spinAxis.x * 3, glm::vec3(0, 0, 1))) * size;
        } else {
            // spinAxis.x lies between -1 and 1, so each particle starts at its own angle of up to
            // 3 radians either way, and those of one burst do not all look alike even without
            // spin.
            basis = glm::mat3_cast(glm::angleAxis(p.spinRate * p.age + p.spinAxis.x * 3, p.spinAxis)) * size;
        }
        glm::mat4 model(basis);
        model[3] = glm::vec4(position, 1);
        const Color c = colourAt(emitter.colors, life);
        // A sprite always faces the camera: lit, its shade would follow the view rather than the sun.
        const bool unlit = emitter.unlit || emitter.sprite || emitter.blend == Blend::Additive;
        const Material material{c, emitter.blend, unlit, {c.r * emitter.emissive, c.g * emitter.emissive, c.b * emitter.emissive, 1}};
        const InstanceData drawn = InstanceData::of(model, material);
        if (emitter.sprite) queue.addSprite(mesh, emitter.blend, drawn, &puff_);
        else queue.add(mesh, emitter.blend, drawn);
    }
}

}  // namespace quarn
