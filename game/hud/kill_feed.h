#pragma once
// The match's kill feed: a line for every death ("Liam killed Noah with AK47"), the newest at the
// bottom, each gone a few seconds after it came. Only a match shows it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "kits/shooter/shooter_events.h"

#include <deque>
#include <string>

namespace quarn {
class Text;
}

namespace quarn::game {

class KillFeed : public Component {
public:
    Ref<Text> lines;
    int maxLines = 4;
    float lineSeconds = 6;  // game time a line stays

    void awake() override;
    void onDestroy() override;
    void update() override;

    void add(std::string line);

private:
    bool fightOver() const;
    void clear();
    void show();
    struct Line {
        std::string text;
        double until = 0;
    };
    std::deque<Line> shown_;
    Subscription deaths_ = 0;
};

// What the feed writes for one death.
std::string killLine(const shooter::DeathReport& death);

}  // namespace quarn::game
