#pragma once
// Runs the registered benchmarks, then prints each ratio a benchmark stands for: the time of one run
// over the time of another in the same process, against its goal. With repetitions the fastest run
// of each counts, which keeps the ratio steady on a busy machine. The program fails when a benchmark
// stopped with an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace quarn::bench {

struct Ratio {
    std::string label;
    std::string numerator, denominator;  // benchmark function names
    double goal = 0;                     // the ratio should stay at or below this; 0: only reported
};

// A plain ceiling on one benchmark's time, in the unit it reports.
struct Limit {
    std::string label;
    std::string name;
    double most;
    const char* unit;
};

class TimeKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) failed_ = true;
            if (r.run_type != Run::RT_Iteration) continue;
            auto [it, added] = times_.try_emplace(r.run_name.function_name, r.GetAdjustedRealTime());
            if (!added) it->second = std::min(it->second, r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const double* time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? nullptr : &it->second;
    }
    // Whether a benchmark stopped with an error.
    bool failed() const { return failed_; }

private:
    std::map<std::string, double> times_;
    bool failed_ = false;
};

inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios, const std::vector<Limit>& limits = {}) {
    benchmark::Initialize(&argc, argv);
    TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    for (const Ratio& r : ratios) {
        const double* a = keeper.time(r.numerator);
        const double* b = keeper.time(r.denominator);
        if (!a || !b || *b <= 0) continue;
        if (r.goal <= 0) {
            std::printf("ratio %s: %.3f\n", r.label.c_str(), *a / *b);
        } else {
            std::printf("ratio %s: %.3f (goal <= %.2f) %s\n", r.label.c_str(), *a / *b, r.goal,
                        *a / *b <= r.goal ? "met" : "MISSED");
        }
    }
    for (const Limit& l : limits) {
        const double* t = keeper.time(l.name);
        if (!t) continue;
        std::printf("%s: %.3f %s (goal <= %.2f %s) %s\n", l.label.c_str(), *t, l.unit, l.most, l.unit,
                    *t <= l.most ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return keeper.failed() ? 1 : 0;
}

}  // namespace quarn::bench
