/*
 * Builds a small glowing sphere under a given transform and returns its renderer for the caller to
 * flash.
 */
#include "game/mission/muzzle_flash.h"

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace quarn::game {

MeshRenderer& hangMuzzleFlash(Transform& at, glm::vec3 localPosition) {
    // Created inactive and switched on last, once the renderer is set up and disabled, so nothing
    // shows early.
    GameObject& flash = at.gameObject().world().createObject("MuzzleFlash", &at, false);
    flash.transform().setLocalPosition(localPosition);
    flash.transform().setLocalScale(glm::vec3(0.15f));
    auto& renderer = flash.addComponent<MeshRenderer>();
    renderer.mesh = "sphere";
    renderer.color = {1, 0.8f, 0.3f, 1};
    renderer.blend = Blend::Additive;
    renderer.unlit = true;
    renderer.setEnabled(false);
    flash.setActive(true);
    return renderer;
}

}  // namespace quarn::game
