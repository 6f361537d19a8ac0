/*
 * Gives scenes and other code access to a water sheet's look by property name. Scene data fills
 * the two reflected lists, and start() passes each entry through the same setters that callers use
 * at run time. Accessors look the sheet and its renderer up afresh on each call, so nothing is
 * cached here. A setter returns false, changing nothing, when the renderer is absent or the name
 * unknown.
 */
#include "game/water/water_material.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/reflection.h"
#include "engine/terrain/water.h"

namespace quarn::game {

namespace {
// The value itself is not read; initialising it runs the registrations during static
// initialisation.
const bool registered = [] {
    reflectRecord<WaterColorProperty>("WaterColorProperty")
        .field("name", &WaterColorProperty::name)
        .field("value", &WaterColorProperty::value);
    reflectRecord<WaterFloatProperty>("WaterFloatProperty")
        .field("name", &WaterFloatProperty::name)
        .field("value", &WaterFloatProperty::value);
    reflectComponent<WaterMaterial>("WaterMaterial")
        .field("colors", &WaterMaterial::colors)
        .field("floats", &WaterMaterial::floats);
    return true;
}();
}  // namespace

// Where the properties listed in the scene take hold; an unknown name is reported once.
void WaterMaterial::start() {
    for (const WaterColorProperty& p : colors)
        if (!SetColor(p.name, p.value)) world().log().warning("'{}': water has no colour '{}'", gameObject().name, p.name);
    // Floats go after colours because "alpha" writes the same component as the fourth channel of
    // "color": a colour with alpha 1 followed by alpha 0.5 ends at 0.5, while the reverse order
    // would end at 1.
    for (const WaterFloatProperty& p : floats)
        if (!SetFloat(p.name, p.value)) world().log().warning("'{}': water has no float '{}'", gameObject().name, p.name);
}

Water* WaterMaterial::water() const { return gameObject().getComponentInChildren<Water>(true); }

MeshRenderer* WaterMaterial::material() const {
    Water* sheet = water();
    return sheet ? sheet->gameObject().getComponent<MeshRenderer>() : nullptr;
}

std::optional<Color> WaterMaterial::GetColor(std::string_view name) const {
    const MeshRenderer* m = material();
    if (!m) return std::nullopt;
    if (name == "color") return m->color;
    if (name == "emissive") return m->emissive;
    return std::nullopt;
}

bool WaterMaterial::SetColor(std::string_view name, Color value) {
    MeshRenderer* m = material();
    if (!m) return false;
    if (name == "color") m->color = value;
    else if (name == "emissive") m->emissive = value;
    else return false;
    return true;
}

std::optional<float> WaterMaterial::GetFloat(std::string_view name) const {
    const MeshRenderer* m = material();
    if (!m) return std::nullopt;
    if (name == "alpha") return m->color.a;
    if (name == "unlit") return m->unlit ? 1.0f : 0.0f;
    return std::nullopt;
}

// "unlit" is a switch, so any non-zero value turns it on: 0.25 is stored as true and GetFloat then
// returns 1.
bool WaterMaterial::SetFloat(std::string_view name, float value) {
    MeshRenderer* m = material();
    if (!m) return false;
    if (name == "alpha") m->color.a = value;
    else if (name == "unlit") m->unlit = value != 0;
    else return false;
    return true;
}

std::optional<glm::vec4> WaterMaterial::GetVector(std::string_view name) const {
    const Water* sheet = water();
    // The renderer is required although only the sheet is read, so this succeeds under the same
    // conditions as SetVector.
    if (!sheet || !material() || name != "size") return std::nullopt;
    return glm::vec4(sheet->size, 0, 0);
}

// The water builds its sheet again at the new size, keeping the colour it is drawn in now.
bool WaterMaterial::SetVector(std::string_view name, glm::vec4 value) {
    Water* sheet = water();
    MeshRenderer* m = material();
    if (!sheet || !m || name != "size") return false;
    sheet->size = glm::vec2(value.x, value.y);
    // Must precede awake(), or the rebuild would use the sheet's older colour instead of one set
    // through SetColor or "alpha".
    sheet->color = m->color;
    sheet->awake();
    return true;
}

std::shared_ptr<const Texture> WaterMaterial::GetTexture(std::string_view name) const {
    const MeshRenderer* m = material();
    // Null can also mean that the renderer has no texture.
    return m && name == "texture" ? m->texture : nullptr;
}

bool WaterMaterial::SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
    MeshRenderer* m = material();
    if (!m || name != "texture") return false;
    // A null value is accepted and clears the texture.
    m->texture = std::move(value);
    return true;
}

}  // namespace quarn::game
