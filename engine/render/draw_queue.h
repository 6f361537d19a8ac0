#pragma once
// What the renderer draws this frame besides the mesh renderers: mesh instances and lines that
// other systems (effects, lines) hand in during the frame. Emptied as every frame begins.
#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_library.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn {

// One mesh's placement and material as the GPU takes it.
struct InstanceData {
    glm::mat4 model{1};
    glm::vec4 colour{1};
    glm::vec4 emissive{0};  // rgb added after lighting; w 1 draws unlit

    static InstanceData of(const glm::mat4& model, const Material& material);
};

struct Texture;

struct QueuedInstance {
    MeshId mesh;
    Blend blend = Blend::Opaque;
    InstanceData instance;
    const Texture* texture = nullptr;  // multiplies the colour; it must outlive the frame
    // The model's rotation is taken in the view's frame, so the mesh turns square to each camera
    // that draws it (sprites, soft puffs of smoke).
    bool facesCamera = false;
};

// A ribbon through the points, `width` wide, turned towards the camera; drawn unlit.
struct QueuedLine {
    std::vector<glm::vec3> points;
    float width = 0.1f;
    Color colour;
};

struct DrawQueue {
    std::vector<QueuedInstance> instances;
    std::vector<QueuedLine> lines;

    void add(MeshId mesh, Blend blend, const InstanceData& instance) { instances.push_back({mesh, blend, instance}); }
    void addSprite(MeshId mesh, Blend blend, const InstanceData& instance, const Texture* texture) {
        instances.push_back({mesh, blend, instance, texture, true});
    }
    void clear() {
        instances.clear();
        lines.clear();
    }
};

}  // namespace quarn
