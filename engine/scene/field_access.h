#pragma once
// A registered field of a component read or written by name, as scene-file JSON text: what the QA
// driver and debug tools use to look at and change live components.
#include <optional>
#include <string>
#include <string_view>

namespace quarn {

class Component;

// The field's value as the scene file spells it ("0.5", "\"Hello\"", "[1, 2, 3]"); nothing when the
// component's type has no such field.
std::optional<std::string> readFieldText(const Component& component, std::string_view field);

// Sets the field from scene-file JSON text; paths resolve in the component's scene and among the
// objects kept across loads. On error returns false with *error saying what was expected, and the
// field keeps its value.
bool writeFieldText(Component& component, std::string_view field, std::string_view json, std::string* error);

}  // namespace quarn
