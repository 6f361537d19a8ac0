#include "kits/shooter/npc/npc_builder.h"

#include "engine/anim/animator.h"
#include "engine/model/model_renderer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/damage/location_damage.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/agent_movement.h"
#include "kits/shooter/npc/npc_brain.h"

namespace quarn::shooter {

namespace {

// The measures of one kind of character, in metres from its feet.
struct Build {
    // buildOf fills these by position, so changing the order of the fields means changing both of
    // its rows.
    float radius, height;   // of the body capsule
    int axis;               // the capsule's axis: upright for soldiers, lying along the spine for dogs
    glm::vec3 bodyCentre, headCentre;
    float headRadius;
    float eyeHeight, attackRange, walkSpeed, runSpeed;
};

// The soldier's capsule, 1.85 high and centred at 0.925, stands exactly on the feet; its head
// sphere reaches from 1.61 to 1.91, a little above the capsule.
Build buildOf(EnemyType type) {
    if (type == EnemyType::Dog) return {0.22f, 0.9f, 2, {0, 0.55f, 0.05f}, {0, 0.7f, 0.52f}, 0.14f, 0.7f, 1.8f, 2.5f, 7.0f};
    return {0.35f, 1.85f, 1, {0, 0.925f, 0}, {0, 1.76f, 0}, 0.15f, 1.7f, 30, 1.8f, 4.5f};
}

// Sets a component up before it joins the object: on a live object its hooks run as it joins. A
// part the object already carries (a prefab that gives its own brain, say) keeps its own values.
template <class T, class Setup>
void attach(GameObject& object, Setup&& setup) {
    if (object.getComponent<T>()) return;
    auto component = std::make_unique<T>();
    setup(*component);
    object.addComponent(std::move(component));
}

}  // namespace

GameObject& buildNpc(World& world, EnemyType type, glm::vec3 feet, const NpcLook& look, Transform* parent) {
    GameObject& npc = world.createObject(type == EnemyType::Dog ? "Dog" : "Soldier", parent, false);
    npc.transform().setPosition(feet);
    fitOutNpc(npc, type, look);
    return npc;
}

void fitOutNpc(GameObject& npc, EnemyType type, const NpcLook& look) {
    World& world = npc.world();
    const Build b = buildOf(type);
    const bool dog = type == EnemyType::Dog;
    npc.layer = layers::Characters;

    attach<CapsuleCollider>(npc, [&](CapsuleCollider& body) {
        body.radius = b.radius;
        body.height = b.height;
        body.direction = b.axis;
        body.center = b.bodyCentre;
    });
    attach<Rigidbody>(npc, [](Rigidbody& body) { body.isKinematic = true; });

    GameObject& head = world.createObject("Head", &npc.transform(), false);
    head.layer = layers::Characters;
    head.transform().setLocalPosition(b.headCentre);
    head.addComponent<SphereCollider>().radius = b.headRadius;
    head.addComponent<LocationDamage>();
    head.setActive(true);

    attach<ModelRenderer>(npc, [&](ModelRenderer& model) {
        model.model = !look.model.empty() ? look.model : dog ? "dog" : "soldier_tan";
        if (!look.weapon.empty()) model.attachments.push_back({"hand", look.weapon});
    });
    attach<Animator>(npc, [&](Animator& animator) { animator.graph = dog ? "dog" : "soldier"; });
    attach<NavMeshAgent>(npc, [&](NavMeshAgent& agent) {
        agent.radius = b.radius + 0.05f;
        agent.height = dog ? 0.8f : b.height;
        agent.speed = b.walkSpeed;
        agent.acceleration = dog ? 20 : 10;
        agent.angularSpeed = 360;
    });
    attach<AgentMovement>(npc, [&](AgentMovement& legs) {
        legs.walkSpeed = b.walkSpeed;
        legs.runSpeed = b.runSpeed;
    });
    attach<NpcBrain>(npc, [&](NpcBrain& brain) {
        brain.enemyType = type;
        brain.eyeHeight = b.eyeHeight;
        brain.attackRange = b.attackRange;
    });
    attach<CharacterDamage>(npc, [&](CharacterDamage& hp) { hp.enemyType = type; });
}

}  // namespace quarn::shooter
