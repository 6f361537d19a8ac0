#pragma once
// The count-down before boarding: each second its text shows the next number, pops in and settles,
// then says go and hides itself. It starts each time its object is shown.
#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <string>

namespace quarn::game::Verrine::SkyDiver {

class CountDown : public Component {
public:
    int from = 3;
    std::string go = "GO!";

    void onEnable() override;

private:
    Routine count();
    void show(const std::string& text);
    Routine pop();
};

}  // namespace quarn::game::Verrine::SkyDiver
