/*
 * Registers the blend names and the material's fields for reflection during static initialization;
 * the Blend enum is registered before the record whose field uses it.
 */
#include "engine/render/material.h"

#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectEnum<Blend>("Blend", {{"Opaque", Blend::Opaque}, {"Alpha", Blend::Alpha}, {"Additive", Blend::Additive}});
    reflectRecord<Material>("Material")
        .field("color", &Material::color)
        .field("blend", &Material::blend)
        .field("unlit", &Material::unlit)
        .field("emissive", &Material::emissive);
    return true;
}();
}  // namespace

}  // namespace quarn
