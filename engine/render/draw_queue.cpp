/*
 * Packs a material into per-instance vectors, carrying the unlit flag in the emissive colour's
 * unused fourth component.
 */
#include "engine/render/draw_queue.h"

namespace quarn {

InstanceData InstanceData::of(const glm::mat4& model, const Material& material) {
    const Color& c = material.color;
    const Color& e = material.emissive;
    return {model, {c.r, c.g, c.b, c.a}, {e.r, e.g, e.b, material.unlit ? 1.0f : 0.0f}};
}

}  // namespace quarn
