#pragma once
// The world's effects: particle systems simulated on the CPU and handed to the renderer as
// instanced meshes each frame (sprites as soft puffs turned to the camera). One-shot effects spawn by name at a point, facing a normal, and end
// by themselves; looping ones follow an object until stopped. Definitions come from
// content/effects/*.json (read on first use) or from code. One per world, made on first use; it
// runs the same with or without a renderer.
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/fx/effect_definition.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

struct DrawQueue;

struct EffectHandle {
    std::uint32_t index = ~0u, generation = 0;
    bool valid() const { return index != ~0u; }
};

class Effects : public FrameStage {
public:
    explicit Effects(World& world);
    ~Effects() override;
    static Effects& of(World& world);

    // Reads every *.json in the folder (the file name without extension names the effect); a bad
    // file is skipped with one error line in the log. Returns the number of effects read.
    int loadFolder(const std::string& folder);
    void define(std::string name, EffectDefinition effect);
    const EffectDefinition* find(std::string_view name) const;

    // Starts an effect at a point, its emitters aimed along `normal`. An unknown name logs an
    // error once and returns an invalid handle.
    EffectHandle spawn(std::string_view name, glm::vec3 position, glm::vec3 normal = {0, 1, 0});
    // Starts an effect that moves with `follow` (offset in its local frame) until stopped or,
    // for a one-shot effect, until it ends. It stops by itself when the object goes away.
    EffectHandle attach(std::string_view name, Transform& follow, glm::vec3 offset = {0, 0, 0});
    // Stops emitting; particles already out live their lives.
    void stop(EffectHandle effect);
    // Emitting or with particles still alive.
    bool playing(EffectHandle effect) const;
    // Ends at once, particles and all, every effect that follows no active object. The first step
    // after another scene became the active one does it: a scene that is left takes its smoke and
    // sparks with it (an object kept across loads keeps its own).
    void endLeftBehind();

    // Live particles of every effect together never exceed this.
    static constexpr std::size_t kMaxLiveParticles = 4096;
    std::size_t liveParticles() const { return particles_.size(); }
    std::size_t liveEffects() const;

    // Advances everything by the frame's time once per frame, however often it is called.
    void step();
    // Advances by `seconds` now (tests and benchmarks).
    void advance(float seconds);

    void beginFrame() override;
    void render() override;

private:
    struct Particle {
        glm::vec3 position, velocity;
        glm::vec3 spinAxis;
        float age, lifetime, size, spinRate;
        std::uint32_t effect;        // index of the instance it came from (local particles follow it)
        std::uint16_t emitter;
    };
    struct Instance {
        const EffectDefinition* definition = nullptr;
        std::vector<MeshId> meshes;  // one per emitter
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        Ref<Transform> follow;
        bool following = false;
        glm::vec3 offset{0};
        float elapsed = 0;
        std::vector<float> owed;     // particles due but not yet born, per emitter
        bool emitting = true;
        std::uint32_t generation = 0;
        std::uint32_t particles = 0;
        bool inUse = false;
    };

    EffectHandle start(std::string_view name, glm::vec3 position, glm::quat rotation, Transform* follow, glm::vec3 offset);
    void emit(Instance& instance, std::uint32_t index, float dt);
    void bear(Instance& instance, std::uint32_t index, std::size_t emitter);
    bool roomForOneMore(const Instance& instance);
    void simulate(float dt);
    void submit(DrawQueue& queue) const;
    void loadContentOnce();
    Instance* live(EffectHandle handle);
    const Instance* live(EffectHandle handle) const;

    World& world_;
    Random random_;
    std::map<std::string, EffectDefinition, std::less<>> definitions_;
    std::set<const EffectDefinition*> toldOverBound_;  // effects that met the particle bound, told once
    std::vector<Instance> instances_;
    std::vector<Particle> particles_;
    Texture puff_;  // what sprites show: white, fading from the middle to nothing at the rim
    std::int64_t steppedFrame_ = -1;
    int activeScene_;  // the scene active at the last step
    bool contentLoaded_ = false;
    Subscription drawSubscription_ = 0;
};

}  // namespace quarn
