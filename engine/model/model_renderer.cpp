/*
 * Turns a model definition into live child objects when the component wakes. Waking fetches the
 * definition, makes sure the merged meshes exist, then either takes over part objects already
 * below this one or builds new ones and hangs the attachments on their sockets. The part and
 * socket lists run parallel to the definition's lists, and the name lookups depend on that. The
 * model, palette and attachments are read while waking, so they must be set before it.
 */
#include "engine/model/model_renderer.h"

#include "engine/core/world.h"
#include "engine/model/content_reader.h"
#include "engine/model/model_library.h"
#include "engine/model/part_mesh.h"
#include "engine/model/scene_palette.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/reflection.h"

namespace quarn {

namespace {

// The lambda runs during static initialisation, so both types are registered without an explicit
// call; the bool just gives it something to initialise.
const bool registered = [] {
    reflectRecord<ModelAttachment>("ModelAttachment").field("socket", &ModelAttachment::socket).field("model", &ModelAttachment::model);
    reflectComponent<ModelRenderer>("ModelRenderer")
        .field("model", &ModelRenderer::model)
        .field("palette", &ModelRenderer::palette)
        .field("attachments", &ModelRenderer::attachments);
    return true;
}();

constexpr Color kMissingColour{1, 0, 1, 1};  // loud on purpose: a colour the palette lacks

}  // namespace

void ModelRenderer::awake() {
    definition_ = ModelLibrary::of(world()).model(model);
    if (!definition_) return;
    // The meshes first: a copy, or a scene written out with its parts, brings the parts (and what
    // they carry) along but may be the first of its model in this world.
    const std::vector<std::string> meshNames = ensureMeshes(*definition_);
    // Returning here also skips the attachments: adopted parts already carry theirs, and attaching
    // again would double them.
    if (adoptExisting(*definition_)) return;
    build(*definition_, meshNames);
    for (const ModelAttachment& attachment : attachments) attach(attachment);
}

void ModelRenderer::attach(const ModelAttachment& attachment) {
    Transform* at = socket(attachment.socket);
    if (!at) {
        ContentErrors::of(world()).report(fmt::format("socket {}/{}", model, attachment.socket),
                                          fmt::format("model {}: no socket \"{}\" to carry {} at", model, attachment.socket, attachment.model));
        return;
    }
    // Created inactive and switched on last, because the carried renderer's awake() reads model
    // and palette. The resolved palette name is handed down, so a rifle matches a soldier that has
    // a palette of its own.
    GameObject& carried = world().createObject(attachment.model, at, false);
    carried.layer = gameObject().layer;
    auto& renderer = carried.addComponent<ModelRenderer>();
    renderer.model = attachment.model;
    renderer.palette = paletteName();
    carried.setActive(true);
}

std::string ModelRenderer::paletteName() const {
    if (!palette.empty()) return palette;
    if (auto* scene = world().findObjectOfType<ScenePalette>(true)) return scene->palette;
    return "desert";
}

std::vector<std::string> ModelRenderer::ensureMeshes(const ModelDefinition& def) {
    const std::string paletteUsed = paletteName();
    const Palette* colours = ModelLibrary::of(world()).palette(paletteUsed);
    const auto colourOf = [&](const std::string& name) {
        // A name starting with # is a colour value in itself and bypasses the palette. partMesh()
        // calls this lookup while it builds, so a missing colour is reported when the mesh is made
        // and not again for later copies that find the mesh ready.
        if (name[0] == '#') return *content::parseHexColour(name);
        if (colours)
            if (auto it = colours->find(name); it != colours->end()) return it->second;
        ContentErrors::of(world()).report(fmt::format("colour {}/{}/{}", model, paletteUsed, name),
                                          fmt::format("model {}: colour \"{}\" is not in palette \"{}\"", model, name, paletteUsed));
        return kMissingColour;
    };
    MeshLibrary& meshes = MeshLibrary::of(world());
    std::vector<std::string> names;
    for (const ModelPart& part : def.parts) {
        // One entry per part, so build() can index the names like the parts. The palette is in the
        // name, which keeps the meshes of one model in two palettes apart.
        names.push_back(part.shapes.empty() ? std::string() : partMeshName(model, paletteUsed, part.name));
        if (!names.back().empty()) partMesh(meshes, names.back(), part, colourOf);
    }
    return names;
}

void ModelRenderer::build(const ModelDefinition& def, const std::vector<std::string>& meshNames) {
    const int layer = gameObject().layer;
    parts_.clear();
    for (std::size_t i = 0; i < def.parts.size(); ++i) {
        const ModelPart& part = def.parts[i];
        // Parents must come before their children in the definition: a part with parent 2 hangs
        // below parts_[2], which an earlier pass filled. A negative parent means this object
        // itself.
        Transform* parent = part.parent < 0 ? &transform() : parts_[part.parent].get();
        GameObject& object = world().createObject(part.name, parent);
        object.layer = layer;
        object.transform().setLocalPosition(part.position);
        object.transform().setLocalRotation(part.rotation);
        if (!meshNames[i].empty()) object.addComponent<MeshRenderer>().mesh = meshNames[i];
        parts_.emplace_back(object.transform());
    }
    sockets_.clear();
    for (const ModelSocket& socket : def.sockets) {
        GameObject& object = world().createObject(socket.name, parts_[socket.part].get());
        object.layer = layer;
        object.transform().setLocalPosition(socket.position);
        object.transform().setLocalRotation(socket.rotation);
        sockets_.emplace_back(object.transform());
    }
}

// Follows the definition by name below this object and succeeds only when each part and socket is
// found. The results collect in local lists, so a miss halfway leaves parts_ and sockets_ as they
// were.
bool ModelRenderer::adoptExisting(const ModelDefinition& def) {
    std::vector<Ref<Transform>> parts, sockets;
    for (const ModelPart& part : def.parts) {
        Transform* parent = part.parent < 0 ? &transform() : parts[part.parent].get();
        Transform* found = parent->find(part.name);
        if (!found) return false;
        parts.emplace_back(found);
    }
    for (const ModelSocket& socket : def.sockets) {
        Transform* found = parts[socket.part]->find(socket.name);
        if (!found) return false;
        sockets.emplace_back(found);
    }
    parts_ = std::move(parts);
    sockets_ = std::move(sockets);
    return true;
}

Transform* ModelRenderer::part(std::string_view name) const {
    const int i = definition_ ? definition_->findPart(name) : -1;
    // The upper bound covers a definition whose objects are not built yet, when the list is
    // shorter than the index.
    return i < 0 || i >= static_cast<int>(parts_.size()) ? nullptr : parts_[i].get();
}

Transform* ModelRenderer::socket(std::string_view name) const {
    const int i = definition_ ? definition_->findSocket(name) : -1;
    return i < 0 || i >= static_cast<int>(sockets_.size()) ? nullptr : sockets_[i].get();
}

}  // namespace quarn
