#pragma once
// Small setters for the store's optional UI references: an unset reference is skipped.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

#include <string>

namespace quarn::game {

inline void setText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

inline void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace quarn::game
