// bench/BenchResults.cpp: collecting, writing and reading the results of a
// run.
#include "BenchResults.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

constexpr struct {
  benchmark::BigO order;
  const char* name;
} kOrders[] = {
    {benchmark::o1, "1"},        {benchmark::oLogN, "lgN"},     {benchmark::oN, "N"},
    {benchmark::oNLogN, "NlgN"}, {benchmark::oNSquared, "N^2"}, {benchmark::oNCubed, "N^3"},
};

// The statistic of the fastest repetition.
constexpr const char* kFastest = "min";

constexpr int kGoalRepetitions = 5;

} // namespace

void RepeatForGoals(benchmark::internal::Benchmark* benchmark) {
  benchmark->Repetitions(kGoalRepetitions)
      ->DisplayAggregatesOnly(true)
      ->ComputeStatistics(kFastest, [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
      });
}

const char* BenchBuildName() {
#if defined(__x86_64__)
  return "x86-64";
#elif defined(__i386__)
  return "i386";
#else
  return "native";
#endif
}

void BenchResultCollector::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      continue;
    }
    // The name without the repetitions that RepeatForGoals adds to it.
    benchmark::BenchmarkName key = run.run_name;
    key.repetitions.clear();
    const std::string name = key.str();
    const double seconds =
        run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    if (run.run_type == Run::RT_Iteration || run.aggregate_name == kFastest) {
      const auto [kept, first] = fResults.seconds.emplace(name, seconds);
      if (!first && seconds < kept->second) {
        kept->second = seconds;
      }
      fSizes[run.run_name.function_name].insert(run.run_name.args);
    } else if (run.aggregate_name == "BigO" && BigORank(run.complexity) >= 0 &&
               fSizes[run.run_name.function_name].size() >= kFewestSizesForGrowth) {
      fResults.growth[run.run_name.function_name] = run.complexity;
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void WriteBenchResults(const BenchResults& results, std::ostream& out) {
  out << "build\t" << results.build << '\n';
  out.precision(17);
  for (const auto& [name, seconds] : results.seconds) {
    out << "time\t" << name << '\t' << seconds << '\n';
  }
  for (const auto& [family, order] : results.growth) {
    out << "growth\t" << family << '\t' << BigOName(order) << '\n';
  }
}

bool ReadBenchResults(std::istream& in, BenchResults& results) {
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    std::string name;
    std::string value;
    if (!std::getline(fields, kind, '\t') || !std::getline(fields, name, '\t')) {
      return false;
    }
    if (kind == "build") {
      results.build = name;
      continue;
    }
    if (!std::getline(fields, value, '\t')) {
      return false;
    }
    if (kind == "time") {
      std::istringstream number(value);
      double seconds = 0;
      if (!(number >> seconds)) {
        return false;
      }
      results.seconds[name] = seconds;
    } else if (kind == "growth") {
      bool known = false;
      for (const auto& entry : kOrders) {
        if (value == entry.name) {
          results.growth[name] = entry.order;
          known = true;
        }
      }
      if (!known) {
        return false;
      }
    } else {
      return false;
    }
  }
  return true;
}

const char* BigOName(benchmark::BigO order) {
  for (const auto& entry : kOrders) {
    if (entry.order == order) {
      return entry.name;
    }
  }
  return "?";
}

int BigORank(benchmark::BigO order) {
  int rank = 0;
  for (const auto& entry : kOrders) {
    if (entry.order == order) {
      return rank;
    }
    ++rank;
  }
  return -1;
}
