// bench/BenchResults.cpp: collecting, writing and reading the results of a
// run.
#include "BenchResults.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

// Many short repetitions: the fastest of them is the one that a burst of
// load elsewhere on the machine left alone.
constexpr int kGoalRepetitions = 10;
constexpr double kGoalRepetitionSeconds = 0.2;

// The fewest input sizes that a growth is fitted to.
constexpr size_t kFewestSizes = 3;

// Keeps the smaller of a kept time and a new one.
template <class Map, class Key> void KeepFastest(Map& map, const Key& key, double seconds) {
  const auto [kept, first] = map.emplace(key, seconds);
  if (!first && seconds < kept->second) {
    kept->second = seconds;
  }
}

// The slope of the least-squares line through (log N, log time).
double GrowthExponent(const std::map<int64_t, double>& times) {
  double meanX = 0;
  double meanY = 0;
  for (const auto& [n, seconds] : times) {
    meanX += std::log(static_cast<double>(n));
    meanY += std::log(seconds);
  }
  meanX /= static_cast<double>(times.size());
  meanY /= static_cast<double>(times.size());
  double covariance = 0;
  double variance = 0;
  for (const auto& [n, seconds] : times) {
    const double dx = std::log(static_cast<double>(n)) - meanX;
    covariance += dx * (std::log(seconds) - meanY);
    variance += dx * dx;
  }
  return covariance / variance;
}

} // namespace

void RepeatForGoals(benchmark::internal::Benchmark* benchmark) {
  benchmark->Repetitions(kGoalRepetitions)
      ->MinTime(kGoalRepetitionSeconds)
      ->ComputeStatistics("min", [](const std::vector<double>& times) {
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
  std::vector<Run> shown;
  for (const Run& run : runs) {
    const bool repetition = run.run_type == Run::RT_Iteration && run.repetitions > 1;
    if (!repetition) {
      shown.push_back(run);
    }
    if (run.error_occurred || run.run_type != Run::RT_Iteration) {
      continue;
    }
    // The name without what RepeatForGoals adds to it.
    benchmark::BenchmarkName key = run.run_name;
    key.repetitions.clear();
    key.min_time.clear();
    const double seconds =
        run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    KeepFastest(fResults.seconds, key.str(), seconds);
    if (run.complexity_n > 0) {
      KeepFastest(fSizes[run.run_name.function_name], run.complexity_n, seconds);
    }
  }
  if (!shown.empty()) {
    ConsoleReporter::ReportRuns(shown);
  }
}

void BenchResultCollector::Finalize() {
  for (const auto& [family, times] : fSizes) {
    if (times.size() >= kFewestSizes) {
      fResults.growth[family] = GrowthExponent(times);
    }
  }
  ConsoleReporter::Finalize();
}

void WriteBenchResults(const BenchResults& results, std::ostream& out) {
  out << "build\t" << results.build << '\n';
  out.precision(17);
  for (const auto& [name, seconds] : results.seconds) {
    out << "time\t" << name << '\t' << seconds << '\n';
  }
  for (const auto& [family, exponent] : results.growth) {
    out << "growth\t" << family << '\t' << exponent << '\n';
  }
}

bool ReadBenchResults(std::istream& in, BenchResults& results) {
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    std::string name;
    if (!std::getline(fields, kind, '\t') || !std::getline(fields, name, '\t')) {
      return false;
    }
    if (kind == "build") {
      results.build = name;
      continue;
    }
    double value = 0;
    if (!(fields >> value)) {
      return false;
    }
    if (kind == "time") {
      results.seconds[name] = value;
    } else if (kind == "growth") {
      results.growth[name] = value;
    } else {
      return false;
    }
  }
  return true;
}
