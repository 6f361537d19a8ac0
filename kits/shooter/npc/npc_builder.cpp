#include "kits/shooter/npc/npc_builder.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "kits/shooter/damage/character_damage.h"
#include "kits/shooter/damage/location_damage.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_brain.h"

namespace quarn::shooter {

namespace {

// The measures of one kind of character, in metres from its feet.
struct Build {
    float radius, height;   // of the body capsule
    int axis;               // the capsule's axis: upright for soldiers, lying along the spine for dogs
    glm::vec3 bodyCentre, headCentre;
    float headRadius;
    float eyeHeight, attackRange, walkSpeed, runSpeed;
};

Build buildOf(EnemyType type) {
    if (type == EnemyType::Dog) return {0.3f, 1.1f, 2, {0, 0.45f, 0}, {0, 0.65f, 0.55f}, 0.16f, 0.55f, 1.8f, 2.5f, 7.0f};
    return {0.35f, 1.8f, 1, {0, 0.9f, 0}, {0, 1.65f, 0}, 0.15f, 1.6f, 30, 1.8f, 4.5f};
}

void addShape(GameObject& parent, const char* name, MeshKind mesh, glm::vec3 at, glm::vec3 scale, Color colour) {
    GameObject& shape = parent.world().createObject(name, &parent.transform(), false);
    shape.transform().setLocalPosition(at);
    shape.transform().setLocalScale(scale);
    auto& renderer = shape.addComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = colour;
    shape.setActive(true);
}

}  // namespace

GameObject& buildNpc(World& world, EnemyType type, glm::vec3 feet, const NpcLook& look, Transform* parent) {
    const Build b = buildOf(type);
    const bool dog = type == EnemyType::Dog;
    GameObject& npc = world.createObject(dog ? "Dog" : "Soldier", parent, false);
    npc.layer = layers::Characters;
    npc.transform().setPosition(feet);

    auto& body = npc.addComponent<CapsuleCollider>();
    body.radius = b.radius;
    body.height = b.height;
    body.direction = b.axis;
    body.center = b.bodyCentre;
    npc.addComponent<Rigidbody>().isKinematic = true;

    GameObject& head = world.createObject("Head", &npc.transform(), false);
    head.layer = layers::Characters;
    head.transform().setLocalPosition(b.headCentre);
    head.addComponent<SphereCollider>().radius = b.headRadius;
    head.addComponent<LocationDamage>();
    head.setActive(true);

    const Color skin{0.86f, 0.68f, 0.52f, 1}, fur{0.45f, 0.33f, 0.22f, 1};
    if (dog) {
        addShape(npc, "Torso", MeshKind::Box, b.bodyCentre, {0.45f, 0.45f, 1.0f}, fur);
        addShape(head, "Snout", MeshKind::Box, {0, 0, 0.1f}, {0.28f, 0.28f, 0.4f}, fur);
    } else {
        addShape(npc, "Torso", MeshKind::Capsule, b.bodyCentre, {0.7f, 0.75f, 0.7f}, look.uniform);
        addShape(head, "Face", MeshKind::Sphere, {0, 0, 0}, glm::vec3(b.headRadius * 2), skin);
    }

    auto& agent = npc.addComponent<NavMeshAgent>();
    agent.radius = b.radius + 0.05f;
    agent.height = dog ? 0.8f : b.height;
    agent.speed = b.walkSpeed;
    agent.acceleration = dog ? 20 : 10;
    agent.angularSpeed = 360;

    auto& brain = npc.addComponent<NpcBrain>();
    brain.enemyType = type;
    brain.eyeHeight = b.eyeHeight;
    brain.attackRange = b.attackRange;
    brain.walkSpeed = b.walkSpeed;
    brain.runSpeed = b.runSpeed;

    npc.addComponent<CharacterDamage>().enemyType = type;
    return npc;
}

}  // namespace quarn::shooter
