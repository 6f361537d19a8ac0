#pragma once
// The order a soak plays its fights in, the same whatever the fights' outcomes: the campaign's levels
// in turn with a battle royale after every second one, one level replayed, two matches in a row and
// one level left part-way through its pause menu. After the last entry the rotation starts over.
#include "app/quick_start.h"

#include <string>
#include <vector>

namespace quarn::app {

struct SoakFight {
    PlayRequest play;
    bool quitPartWay = false;  // left from the pause menu (Quit, then Yes) before it ends
};

class SoakRotation {
public:
    explicit SoakRotation(int levels);

    // The fight played n-th, from 0.
    SoakFight at(int n) const;
    // The end screen's button that leads from the fight n to the next one ("Next", "Replay" or
    // "Home"), given whether fight n was won; after "Home" the next fight starts from the menu.
    std::string buttonAfter(int n, bool won) const;

private:
    std::vector<SoakFight> round_;  // one turn of the rotation
};

}  // namespace quarn::app
