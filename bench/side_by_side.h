#pragma once
// The figures our budgets name are ratios of two benchmarks run in the same process, so both
// see the same machine state. This reporter prints as usual and keeps each benchmark's CPU time
// per iteration and its counters (the median when repetitions are asked for) for the ratio lines
// printed after.
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace hunt::bench {

class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal: the figures are often piped into a log.
    SideBySideReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // With repetitions the median arrives after the single runs and replaces them.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            // Keyed by function and arguments only, so repetition or min-time flags do not rename it.
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            m_seconds[name] = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (const auto& [key, counter] : r.counters) m_counters[name + ":" + key] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// Seconds of CPU time per iteration of benchmark `name` ("BM_Load/1000"), or 0 when it did not run.
    double seconds(const std::string& name) const {
        auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0 : it->second;
    }

    /// Counter `key` of benchmark `name`, or 0 when it did not run.
    double counter(const std::string& name, const std::string& key) const {
        auto it = m_counters.find(name + ":" + key);
        return it == m_counters.end() ? 0 : it->second;
    }

    /// Prints "`label` = X.XX (goal <= G)" for numerator / denominator (no goal part when `goal` is 0);
    /// nothing when either did not run.
    void printRatio(const char* label, const std::string& numerator, const std::string& denominator, double goal = 0) const {
        const double n = seconds(numerator);
        const double d = seconds(denominator);
        if (n > 0 && d > 0) printFigure(label, n / d, goal);
    }

    /// Prints "`label` = X.XX (goal <= G)", no goal part when `goal` is 0.
    static void printFigure(const char* label, double value, double goal = 0) {
        if (goal > 0) std::printf("%s = %.2f (goal <= %.2f)\n", label, value, goal);
        else std::printf("%s = %.2f\n", label, value);
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_counters;
};

}  // namespace hunt::bench
