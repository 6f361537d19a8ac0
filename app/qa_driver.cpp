/*
 * Plays a QA script against the running world. Until there is a verdict, each frame ticks the
 * current step, and a step that passes hands over to the next within the same frame. The script's
 * end or its first failure asks the world to quit with the matching status. If the run stops
 * earlier, the step still open is settled when the exit status is worked out, so that has to
 * happen after the run loop has ended.
 */
#include "app/qa_driver.h"

#include "app/qa_script.h"

#include <fmt/format.h>

namespace quarn::app {

struct QaDriver::Impl {
    World& world;
    QaScript script;
    std::FILE* out;
    // Initialised from world, so world has to stay declared above it.
    QaContext context{world, {}};
    std::size_t current = 0;
    int frame = 0;
    double startedAt = 0;
    bool failed = false;

    // Every line goes out at once: a run followed through a pipe, or killed, keeps what it printed.
    template <class... A>
    void say(fmt::format_string<A...> format, A&&... args) {
        fmt::print(out, format, std::forward<A>(args)...);
        std::fflush(out);
    }
    // Valid only while current names a step, so it is called before current moves on; with current
    // at 0 and five steps it starts with [1/5].
    std::string label() const {
        return fmt::format("[{}/{}] {}", current + 1, script.steps.size(), script.steps[current].text);
    }
    void begin() {
        frame = 0;
        startedAt = world.time().realtimeSinceStartup;
    }
    void finish(int status) {
        if (status == 0) say("qa: all {} steps passed\n", script.steps.size());
        else say("qa: failed at step {} of {}\n", current + 1, script.steps.size());
        world.requestQuit(status);
    }
    // Runs steps until one needs more frames, fails, or the script ends.
    void advance() {
        while (!failed && current < script.steps.size()) {
            const double elapsed = world.time().realtimeSinceStartup - startedAt;
            // The post-increment gives a step 0 on its first tick, which steps rely on to start
            // their work exactly once; elapsed restarts with each step too.
            const QaOutcome outcome = script.steps[current].step->tick(context, frame++, elapsed);
            if (outcome.status == QaStatus::Running) return;
            if (outcome.status == QaStatus::Failed) {
                failed = true;
                say("{} FAILED\n  expected: {}\n  found:    {}\n", label(), outcome.expected, outcome.found);
                return finish(1);
            }
            say("{} ok{}\n", label(), outcome.note.empty() ? "" : " (" + outcome.note + ")");
            ++current;
            begin();
        }
        if (!failed) finish(0);
    }
};

QaDriver::QaDriver(World& world, QaScript script, std::FILE* out)
    : impl_(std::make_unique<Impl>(Impl{world, std::move(script), out})) {
    impl_->begin();
}

QaDriver::~QaDriver() = default;

void QaDriver::setScreenshot(std::function<bool(const std::string&)> take) { impl_->context.screenshot = std::move(take); }

bool QaDriver::done() const { return impl_->failed || impl_->current >= impl_->script.steps.size(); }

bool QaDriver::passed() const { return !impl_->failed && done(); }

void QaDriver::reportUnfinished() {
    if (done()) return;
    // A last step after which the game quits by itself with success (an exit button) did its work.
    Impl& d = *impl_;
    if (d.current + 1 == d.script.steps.size() && d.world.quitRequested() && d.world.exitStatus() == 0) {
        d.say("{} ok (the game quit)\n", d.label());
        ++d.current;
        d.finish(0);
        return;
    }
    impl_->say("{} FAILED\n  expected: the step to finish before the run ended\n  found:    the run ended\n",
               impl_->label());
    // Marks the script as done, so a second report prints nothing and passed() answers false.
    impl_->failed = true;
    impl_->finish(1);
}

void QaDriver::beginFrame() {
    if (!done()) impl_->advance();
}

bool addQaDriver(World& world, const std::string& scriptPath) {
    QaScript script = loadQaScript(scriptPath);
    if (!script.error.empty()) {
        fmt::print(stderr, "{}\n", script.error);
        return false;
    }
    world.log().info("qa: driving {} ({} steps)", scriptPath, script.steps.size());
    world.addService<QaDriver>(world, std::move(script));
    return true;
}

int qaExitStatus(World& world, int runStatus) {
    QaDriver* driver = world.service<QaDriver>();
    if (!driver) return runStatus;
    // Has to come before passed(): a last step cut short by a successful quit becomes a pass here,
    // and any other open step a failure.
    driver->reportUnfinished();
    return driver->passed() ? 0 : 1;
}

}  // namespace quarn::app
