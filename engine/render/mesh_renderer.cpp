#include "engine/render/mesh_renderer.h"

#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectEnum<MeshKind>("MeshKind", {{"Box", MeshKind::Box},
                                       {"Sphere", MeshKind::Sphere},
                                       {"Capsule", MeshKind::Capsule},
                                       {"Cylinder", MeshKind::Cylinder},
                                       {"Plane", MeshKind::Plane}});
    reflectComponent<MeshRenderer>("MeshRenderer").field("mesh", &MeshRenderer::mesh).field("color", &MeshRenderer::color);
    return true;
}();
}  // namespace

void MeshRenderer::onEnable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().meshes.add(*this);
}

void MeshRenderer::onDisable() {
    if (auto* renderer = world().service<Renderer>()) renderer->scene().meshes.remove(*this);
}

}  // namespace quarn
