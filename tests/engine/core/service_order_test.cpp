// Services go away in reverse order of adding, whatever order the type table keeps them in: a
// renderer must be gone before the window whose GL context it draws with.
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quarn::testing {
namespace {

template <int N>
struct Recorder {
    explicit Recorder(std::vector<int>& journal, World& world) : journal_(journal), world_(world) {}
    ~Recorder() {
        journal_.push_back(N);
        // Services added before this one are still there while it goes.
        if constexpr (N > 0) EXPECT_NE(world_.service<Recorder<N - 1>>(), nullptr);
    }
    std::vector<int>& journal_;
    World& world_;
};

template <int... N>
void addAll(World& world, std::vector<int>& journal, std::integer_sequence<int, N...>) {
    (world.addService<Recorder<N>>(journal, world), ...);
}

TEST(ServiceOrder, ServicesAreDestroyedInReverseOrderOfAdding) {
    std::vector<int> journal;
    {
        World world;
        addAll(world, journal, std::make_integer_sequence<int, 12>{});
    }
    std::vector<int> expected;
    for (int i = 11; i >= 0; --i) expected.push_back(i);
    EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace quarn::testing
