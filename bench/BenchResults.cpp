// bench/BenchResults.cpp: collecting, writing and reading the results of a
// run.
#include "BenchResults.h"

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

} // namespace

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
    const std::string name = run.run_name.str();
    const double seconds =
        run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    if (run.run_type == Run::RT_Iteration) {
      // A repeated benchmark's median, reported after its repetitions,
      // replaces this.
      fResults.seconds.emplace(name, seconds);
    } else if (run.aggregate_name == "median") {
      fResults.seconds[name] = seconds;
    } else if (run.aggregate_name == "BigO" && BigORank(run.complexity) >= 0) {
      fResults.growth[name] = run.complexity;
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
