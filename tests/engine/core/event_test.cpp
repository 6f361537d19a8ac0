/*
 * Subscribes handlers that write down their calls and checks which of them invoke() reaches, and
 * in what order, when the list changes between or during runs.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarn {
namespace {

TEST(Events, OrderDoubleSubscriptionAndSelfRemoval) {
    Event<int> event;
    std::vector<std::string> seen;
    auto record = [&](int v) { seen.push_back("r" + std::to_string(v)); };
    event.subscribe(record);
    Subscription second = event.subscribe(record);
    Subscription once = 0;
    // Captures once by reference because the id is known only after subscribe() returns. Leaving
    // mid-run must not skip the handler that follows.
    once = event.subscribe([&](int v) {
        seen.push_back("once" + std::to_string(v));
        event.unsubscribe(once);
    });
    event.subscribe([&](int v) { seen.push_back("last" + std::to_string(v)); });

    event.invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"r1", "r1", "once1", "last1"}));
    seen.clear();
    event.unsubscribe(second);
    event.invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"r2", "last2"}));
}

TEST(Events, HandlersAddedDuringARunWaitForTheNext) {
    Event<> event;
    int late = 0;
    event.subscribe([&] { event.subscribe([&] { ++late; }); });
    event.invoke();
    EXPECT_EQ(late, 0);
    // This run reaches the handler added by the first and adds another, which waits in turn, so
    // late is 1.
    event.invoke();
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace quarn
