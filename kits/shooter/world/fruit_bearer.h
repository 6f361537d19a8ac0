#pragma once
// A tree whose model carries fruit parts (fruit0, fruit1, ...): each becomes a small solid that a
// shot knocks down.
#include "engine/core/component.h"

#include <string>

namespace quarn::shooter {

class FruitBearer : public Component {
public:
    std::string partPrefix = "fruit";
    float fruitRadius = 0.15f;

    void start() override;
};

}  // namespace quarn::shooter
