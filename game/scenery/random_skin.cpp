/*
 * Draws one material from the world's generator at start and puts it on the body; a missing body
 * or an empty list ends start before a number is drawn.
 */
#include "game/scenery/random_skin.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<RandomSkin>("RandomSkin").field("Body", &RandomSkin::Body).field("skins", &RandomSkin::skins);
    return true;
}();

}  // namespace

void RandomSkin::start() {
    MeshRenderer* body = Body.get();
    if (!body || skins.empty()) return;
    body->setMaterial(skins[world().random().range(0, static_cast<int>(skins.size()))]);
}

}  // namespace quarn::game
