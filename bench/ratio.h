#pragma once
// Runs the registered benchmarks, then prints each "ours against the raw way" ratio of mean times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quarn::bench {

struct RatioPair {
    std::string ours, baseline, meaning;
    double goal = 0;  // 0: no goal, only reported
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

inline int runWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& p : pairs) {
        auto a = reporter.times.find(p.ours), b = reporter.times.find(p.baseline);
        if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        const double ratio = a->second / b->second;
        std::printf("ratio %-60s %6.2fx", p.meaning.c_str(), ratio);
        if (p.goal > 0) std::printf("  (goal within %.2fx: %s)", p.goal, ratio <= p.goal ? "met" : "NOT met");
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace quarn::bench
