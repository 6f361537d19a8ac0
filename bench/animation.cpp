// 100 soldiers from the game's content, each an Animator on a ModelRenderer, running their clips
// and cross-fading as their parameters change: one frame of the world's animator updates.
#include "bench/ratio.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/model/model_renderer.h"

namespace {

using namespace quarn;

constexpr int kCharacters = 100;
constexpr float kFrame = 1.0f / 60;

struct Crowd {
    World world;
    std::vector<Animator*> animators;
    int frames = 0;

    Crowd() {
        for (int i = 0; i < kCharacters; ++i) {
            GameObject& o = world.createObject("soldier", nullptr, false);
            o.transform().setPosition({float(i % 10) * 2, 0, float(i / 10) * 2});
            o.addComponent<ModelRenderer>().model = i % 2 ? "soldier_tan" : "soldier_olive";
            o.addComponent<Animator>().graph = "soldier";
            o.setActive(true);
            animators.push_back(o.getComponent<Animator>());
        }
    }

    // Every character changes what it does about once a second, at different times, so some are
    // always mid-fade; a few fire and get hit.
    void steer() {
        ++frames;
        for (int i = 0; i < kCharacters; ++i) {
            Animator& a = *animators[i];
            const int phase = (frames + i * 7) % 60;
            if (phase == 0) a.setFloat("Speed", float((frames / 60 + i) % 3) * 2.5f);
            if (phase == 30) a.setBool("Aim", (frames / 60 + i) % 4 == 0);
            if (phase == 45 && a.getBool("Aim")) a.setTrigger("Fire");
            if (phase == 50 && i % 10 == 0) a.setTrigger("Hit");
        }
    }
};

void AnimateCharacters(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        crowd.steer();
        for (Animator* a : crowd.animators) a->advance(kFrame);
    }
}

void WorldFrameWithAnimators(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        crowd.steer();
        crowd.world.frame(kFrame);
    }
}

BENCHMARK(AnimateCharacters)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(WorldFrameWithAnimators)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(
        argc, argv, {},
        {{"animation of 100 characters, one frame on one core", "AnimateCharacters", 0.5, "ms"},
         {"world frame with 100 animated characters", "WorldFrameWithAnimators", 0.5, "ms"}});
}
