#pragma once
// Finds the material a sheet of water is drawn with, on its own object or below it, and reads or
// writes that material's properties by name: colours ("color", "emissive"), floats ("alpha",
// "unlit"), vectors ("size", the sheet's extent) and the texture ("texture"). A scene sets the
// island's water look through it at start with the colours it lists.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {
class MeshRenderer;
class Texture;
class Water;
}  // namespace quarn

namespace quarn::game {

// One property a scene sets on the water at start.
struct WaterColorProperty {
    std::string name;
    Color value;
};
struct WaterFloatProperty {
    std::string name;
    float value = 0;
};

class WaterMaterial : public Component {
public:
    std::vector<WaterColorProperty> colors;  // applied at start
    std::vector<WaterFloatProperty> floats;

    void start() override;

    // The renderer of the first water found on this object or its children; null when there is none.
    MeshRenderer* material() const;

    std::optional<Color> GetColor(std::string_view name) const;
    bool SetColor(std::string_view name, Color value);
    std::optional<float> GetFloat(std::string_view name) const;
    bool SetFloat(std::string_view name, float value);
    std::optional<glm::vec4> GetVector(std::string_view name) const;
    bool SetVector(std::string_view name, glm::vec4 value);
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
    bool SetTexture(std::string_view name, std::shared_ptr<const Texture> value);

private:
    Water* water() const;
};

}  // namespace quarn::game
