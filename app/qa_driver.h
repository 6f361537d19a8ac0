#pragma once
// The QA driver: runs a script of steps against the running game, one step after another over the
// frames, printing one line per step; the first failed step stops the run with exit status 1.
#include "engine/core/world.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace quarn::app {

struct QaScript;

class QaDriver : public FrameStage {
public:
    QaDriver(World& world, QaScript script, std::FILE* out = stdout);
    ~QaDriver() override;

    // How screenshots are taken; without it, screenshot steps are skipped.
    void setScreenshot(std::function<bool(const std::string& path)> take);

    bool done() const;
    bool passed() const;
    // The run stopped before the script ended (a frame or time limit): reported, and a failure.
    void reportUnfinished();

    Stage stage() const override { return Stage::Tools; }
    void beginFrame() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Adds the driver for --drive; a bad script prints its error and returns false (the app exits 2).
bool addQaDriver(World& world, const std::string& scriptPath);
// The run's exit status: the driver's verdict when one drives, else the status the run ended with.
int qaExitStatus(World& world, int runStatus);

}  // namespace quarn::app
