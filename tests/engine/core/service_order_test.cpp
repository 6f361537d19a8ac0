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

template <Stage S, int N>
struct Staged : FrameStage {
    explicit Staged(std::vector<std::string>& journal) : journal_(journal) {}
    Stage stage() const override { return S; }
    void beginFrame() override { journal_.push_back("begin " + std::to_string(N)); }
    void fixedStep(float) override { journal_.push_back("step " + std::to_string(N)); }
    void render() override { journal_.push_back("render " + std::to_string(N)); }
    std::vector<std::string>& journal_;
};

TEST(ServiceOrder, FrameStagesRunInTheirDeclaredOrderWhateverTheOrderOfAdding) {
    std::vector<std::string> journal;
    World world;
    world.time().fixedDeltaTime = 0.1f;
    world.addService<Staged<Stage::Sound, 4>>(journal);
    world.addService<Staged<Stage::Game, 2>>(journal);
    world.addService<Staged<Stage::Input, 0>>(journal);
    world.addService<Staged<Stage::Drawing, 3>>(journal);
    world.addService<Staged<Stage::Game, 5>>(journal);  // same stage: after the one added before it
    world.addService<Staged<Stage::Physics, 1>>(journal);
    world.frame(0.1);  // one fixed step
    const std::vector<std::string> expected{"begin 0", "begin 1", "begin 2", "begin 5", "begin 3", "begin 4",
                                            "step 0",  "step 1",  "step 2",  "step 5",  "step 3",  "step 4",
                                            "render 0", "render 1", "render 2", "render 5", "render 3", "render 4"};
    EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace quarn::testing
