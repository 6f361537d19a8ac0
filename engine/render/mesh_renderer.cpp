/*
 * Connects a component to the mesh library and the renderer. Enabling enters it in the renderer's
 * roster and culling grid, and disabling removes it from both. Its mesh name becomes an id on
 * demand, and a valid id is cached until the name changes.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/renderer.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/reflection.h"

#include <fmt/format.h>

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &Material::color)
        .field("blend", &Material::blend)
        .field("unlit", &Material::unlit)
        .field("emissive", &Material::emissive);
    return true;
}();
}  // namespace

MeshId MeshRenderer::meshId(const MeshLibrary& library) {
    // Only a valid id is reused; a missing name is searched for on every call, so a mesh added
    // later is picked up.
    if (resolved_ && mesh == resolvedName_) return resolved_;
    if (mesh != resolvedName_) reportedMissing_ = false;
    resolved_ = library.find(mesh);
    resolvedName_ = mesh;
    if (!resolved_ && !reportedMissing_) {
        reportedMissing_ = true;
        // Told once for the mesh, however many renderers ask for it.
        ContentErrors::of(world()).report("mesh " + mesh, fmt::format("{}: MeshRenderer draws nothing: no mesh is named \"{}\"",
                                                                     gameObject().name, mesh));
    }
    return resolved_;
}

void MeshRenderer::onEnable() {
    // Without a renderer nothing is entered; the Renderer constructor enrols the components it
    // finds already there.
    if (auto* renderer = world().service<Renderer>()) {
        renderer->scene().meshes.add(*this);
        renderer->scene().grid.add(*this, MeshLibrary::of(world()));
    }
}

void MeshRenderer::onDisable() {
    if (auto* renderer = world().service<Renderer>()) {
        renderer->scene().meshes.remove(*this);
        renderer->scene().grid.remove(*this);
    }
}

}  // namespace quarn
