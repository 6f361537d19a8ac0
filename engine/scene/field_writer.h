#pragma once
// Writes a registered field's value as the scene file spells it, so a written value reads back.
#include "engine/scene/reflection.h"

#include <nlohmann/json.hpp>

namespace quarn::scene_detail {

nlohmann::ordered_json writeField(const FieldDescriptor& field, const void* address);

// A float as the shortest decimal that reads back as the same float (0.1f is written 0.1).
nlohmann::ordered_json writeFloat(float value);

}  // namespace quarn::scene_detail
