/*
 * Collects times through a console reporter and divides them once every selected benchmark has
 * run. CapturingReporter files each successful run under its full benchmark name, and runAndReport
 * looks both sides of a ratio up there. Times are stored in nanoseconds, so the two sides may
 * report in different units. A missed goal shows only in the printed text, as the return value is
 * 0 either way.
 */
#pragma once
// Runs the registered benchmarks, then prints the ratios they stand for against their goals.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace quarn::bench {

struct Ratio {
    std::string label;
    std::string measured;   // benchmark name
    std::string reference;  // benchmark name
    double goal;            // measured / reference should stay at or below this
};

class CapturingReporter : public benchmark::ConsoleReporter {
public:
    // Colours are used only when standard output is a terminal, which keeps escape codes out of
    // redirected output.
    CapturingReporter() : ConsoleReporter(::isatty(1) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // The adjusted time is in the run's own unit, so 2.5 ms is stored as 2,500,000. A later
        // run of the same name replaces the earlier one.
        for (const Run& run : runs)
            if (!run.error_occurred) nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime() * toNanoseconds(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;  // real time per iteration

private:
    static double toNanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond: return 1e9;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kMicrosecond: return 1e3;
            default: return 1;
        }
    }
};

inline int runAndReport(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios) {
        const auto m = reporter.nanoseconds.find(r.measured), ref = reporter.nanoseconds.find(r.reference);
        // A side that was filtered out or failed has no entry; its ratio is left out, as is one
        // that would divide by zero.
        if (m == reporter.nanoseconds.end() || ref == reporter.nanoseconds.end() || ref->second <= 0) continue;
        const double ratio = m->second / ref->second;
        fmt::print("{}: {:.2f}x (goal: within {}x) {}\n", r.label, ratio, r.goal, ratio <= r.goal ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace quarn::bench
