// Per-frame dispatch and routine resumption of the world against plain loops doing the same work.
#include "bench/ratio.h"
#include "engine/core/world.h"

#include <coroutine>
#include <functional>
#include <memory>

namespace {

// Shared by the world benchmarks and their plain counterparts, so each ratio compares equal
// amounts of work. The labels in main spell out 10,000 by hand and must change with it.
constexpr int kCount = 10000;

// The memory barrier gives the hook a body the compiler cannot drop, while adding almost nothing
// to the cost of the call itself.
struct Ticking : quarn::Component {
    void update() override { benchmark::ClobberMemory(); }
};

void WorldUpdateDispatch(benchmark::State& state) {
    quarn::World world;
    for (int i = 0; i < kCount; ++i) world.createObject("o").addComponent<Ticking>();
    // One frame runs before timing, so work done only on the objects' first frame stays out of the
    // figure.
    world.frame(1.0 / 60);
    for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(WorldUpdateDispatch);

// The same components of the same kind of world, called by a plain loop of virtual calls.
void PlainVirtualLoop(benchmark::State& state) {
    quarn::World world;
    std::vector<quarn::Component*> items;
    // The world still owns the components; the pointers hold because nothing is destroyed while
    // the loop runs. No world frame runs here, so only the virtual calls are timed.
    for (int i = 0; i < kCount; ++i) items.push_back(&world.createObject("o").addComponent<Ticking>());
    for (auto _ : state)
        for (auto* c : items) c->update();
}
BENCHMARK(PlainVirtualLoop);

// Unloading a scene of 10,000 ticking objects: disable and destroy hooks, unlisting, freeing.
void WorldUnloadScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that reset() can free the world while the clock is paused. A local
        // object would be destroyed at the end of the loop body, after timing has resumed.
        auto world = std::make_unique<quarn::World>();
        const int scene = world->createScene();
        world->setActiveScene(scene);
        for (int i = 0; i < kCount; ++i) world->createObject("o").addComponent<Ticking>();
        world->frame(1.0 / 60);
        state.ResumeTiming();
        world->unloadScene(scene);
        // Timed together with the unload, so that any work put off until the next frame is counted
        // too.
        world->frame(1.0 / 60);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(WorldUnloadScene)->Unit(benchmark::kMillisecond);

struct Waiting : quarn::Component {
    quarn::Routine loop() {
        // The wait equals the step the benchmarks pass to frame(), so that a routine falls due
        // again with each frame.
        for (;;) co_await quarn::waitSeconds(1.0 / 60);
    }
};

void WorldRoutinesResumed(benchmark::State& state) {
    quarn::World world;
    for (int i = 0; i < kCount; ++i) {
        auto& w = world.createObject("o").addComponent<Waiting>();
        w.startRoutine(w.loop());
    }
    for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(WorldRoutinesResumed);

// Deactivating one object with three waiting routines and starting them again, among `waiting`
// other routines: what it costs must not grow with them.
void stopOneOwnersRoutines(benchmark::State& state, int waiting) {
    quarn::World world;
    for (int i = 0; i < waiting; ++i) {
        auto& w = world.createObject("o").addComponent<Waiting>();
        w.startRoutine(w.loop());
    }
    quarn::GameObject& target = world.createObject("target");
    auto& owner = target.addComponent<Waiting>();
    world.frame(1.0 / 60);
    // Each pass stops the three routines the pass before it started; the first finds none. No
    // frame runs inside the loop, so the other routines stay parked and only their number can
    // affect the time.
    for (auto _ : state) {
        target.setActive(false);
        target.setActive(true);
        for (int i = 0; i < 3; ++i) owner.restartRoutine(i == 0 ? "a" : i == 1 ? "b" : "c", owner.loop());
    }
}
void StopOneOwnerAmong100(benchmark::State& state) { stopOneOwnersRoutines(state, 100); }
void StopOneOwnerAmong10000(benchmark::State& state) { stopOneOwnersRoutines(state, 10000); }
BENCHMARK(StopOneOwnerAmong100);
BENCHMARK(StopOneOwnerAmong10000);

// The language's own cost: bare coroutines suspended forever, resumed by a plain loop.
struct BareCoroutine {
    // Suspending at the start means the body first runs on the first resume(). The struct has no
    // destructor, so whoever keeps the handle must destroy it.
    struct promise_type {
        BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

// Adds one to the counter per resume and never finishes, so it can be resumed any number of times.
// The counter must outlive the coroutine.
BareCoroutine bareLoop(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await std::suspend_always{};
    }
}

void BareCoroutinesResumed(benchmark::State& state) {
    int ticks = 0;
    std::vector<std::coroutine_handle<BareCoroutine::promise_type>> handles;
    for (int i = 0; i < kCount; ++i) handles.push_back(bareLoop(&ticks).handle);
    for (auto _ : state)
        for (auto h : handles) h.resume();
    for (auto h : handles) h.destroy();
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BareCoroutinesResumed);

void PlainTimedCallbacks(benchmark::State& state) {
    struct Timer {
        double wakeAt;
        std::function<void()> call;
    };
    std::vector<Timer> timers;
    double now = 0;
    for (int i = 0; i < kCount; ++i) timers.push_back({1.0 / 60, [] { benchmark::ClobberMemory(); }});
    for (auto _ : state) {
        now += 1.0 / 60;
        // Each timer is re-armed from the current time, so it fires once per frame: at 1/60 it
        // moves to 2/60, which the next frame reaches. The 1e-6 margin keeps rounding in the
        // summed time from delaying a call by a whole frame.
        for (auto& t : timers)
            if (now + 1e-6 >= t.wakeAt) t.call(), t.wakeAt = now + 1.0 / 60;
    }
}
BENCHMARK(PlainTimedCallbacks);

}  // namespace

int main(int argc, char** argv) {
    // Each entry names two benchmarks, the measured one before its baseline; the names must match
    // the functions registered above.
    return quarn::bench::runWithRatios(
        argc, argv,
        {{"frame dispatch of 10,000 update hooks vs plain virtual calls", "WorldUpdateDispatch", "PlainVirtualLoop", 2.0},
         {"10,000 routines resumed per frame vs plain timed callbacks", "WorldRoutinesResumed", "PlainTimedCallbacks", 3.0},
         {"10,000 routines resumed per frame vs bare coroutines resumed in a loop", "WorldRoutinesResumed", "BareCoroutinesResumed", 3.0},
         {"stopping one object's routines among 10,000 waiting vs among 100", "StopOneOwnerAmong10000", "StopOneOwnerAmong100", 1.5}});
}
