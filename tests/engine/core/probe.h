/*
 * Turns each overridden hook into a "label.hook" string, such as "a.awake", so that probes sharing
 * one vector show the order of calls between them.
 */
#pragma once
// A component that records its hook calls into a shared journal, for lifecycle tests.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>
#include <vector>

namespace quarn::testing {

class Probe : public Component {
public:
    // Leaves the journal null, and note() then records nothing.
    Probe() = default;
    Probe(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationQuit() override { note("quit"); }

private:
    void note(const char* hook) {
        if (journal_) journal_->push_back(label_ + "." + hook);
    }
    // Borrowed, not owned: the vector has to outlive the probe, since onDestroy writes to it too.
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};

}  // namespace quarn::testing
