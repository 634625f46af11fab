// SPDX-License-Identifier: GPL-3.0-or-later
// The console report both benchmarks print, keeping each benchmark's time for the table that
// each of them prints at the end. Of repeated runs the median counts.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace telquinta::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(OutputOptions options = OO_Defaults) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred) {
                continue;
            }
            // A single run's time stands until the median of repeated runs comes.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string name = run.run_name.function_name;
            if (median || (run.run_type == Run::RT_Iteration && !Medians_.contains(name))) {
                Seconds_[name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                if (median) {
                    Medians_.insert(name);
                }
            }
        }
    }

protected:
    // The benchmark's time in seconds, or null where it did not run or failed.
    const double* SecondsOf(const std::string& name) const {
        const auto found = Seconds_.find(name);
        return found == Seconds_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, double> Seconds_;
    std::set<std::string> Medians_;
};

} // namespace telquinta::bench
