#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// A console reporter that keeps the time per iteration of each run, so that a benchmark can
// print its goals as ratios of two runs made on the same machine at the same time. A run is
// named by its function, and "/" and its arguments when it has any ("BM_Open/wrap:1"). With
// repetitions (--benchmark_repetitions) a ratio compares the medians, so that one run disturbed
// by the rest of a shared machine does not decide it.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                std::string name = run.run_name.function_name;
                if (!run.run_name.args.empty())
                    name += "/" + run.run_name.args;
                m_times[name].push_back(run.GetAdjustedRealTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "<label>: <run / base>x" and the goal, when both runs were made.
    void PrintRatio(const char *label, const std::string &run, const std::string &base, const char *goal = nullptr) const
    {
        const auto top = m_times.find(run);
        const auto bottom = m_times.find(base);
        if (top == m_times.end() || bottom == m_times.end())
            return;
        const double below = Median(bottom->second);
        if (below <= 0)
            return;
        std::printf("%s: %.2fx%s%s%s\n", label, Median(top->second) / below, goal ? " (goal: " : "", goal ? goal : "",
                    goal ? ")" : "");
    }

private:
    static double Median(std::vector<double> times)
    {
        std::sort(times.begin(), times.end());
        const size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    std::map<std::string, std::vector<double>> m_times;
};
