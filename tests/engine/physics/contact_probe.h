/*
 * Writes each event as "owner.hook:other", for example "crate.hit:ground", so that tests can
 * compare the order of events across several probes with one list of strings. The journal is
 * borrowed and must outlive the probe, because exits can still arrive during teardown.
 */
#pragma once
// A component that writes the trigger and collision hooks it hears into a shared journal.
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

#include <functional>
#include <string>
#include <vector>

namespace quarn::testing {

class ContactProbe : public Component {
public:
    ContactProbe() = default;
    ContactProbe(std::vector<std::string>* journal) : journal_(journal) {}

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        // Kept even when the collider is gone; an exit leaves it as it was.
        last = c;
        if (c.collider) note("hit", *c.collider);
    }
    void onCollisionExit(const Collision& c) override {
        if (c.collider) note("part", *c.collider);
    }

    Collision last;
    std::function<void(Collider&)> onEnter;  // extra behaviour for a trigger enter

private:
    void note(const char* hook, Collider& other) {
        if (journal_) journal_->push_back(gameObject().name + "." + hook + ":" + other.gameObject().name);
        // Runs after the note is written, and also without a journal.
        if (onEnter && std::string(hook) == "enter") onEnter(other);
    }
    std::vector<std::string>* journal_ = nullptr;
};

}  // namespace quarn::testing
