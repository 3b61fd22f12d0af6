// bench/BenchGoalTable.cpp: the goal table of bench/BenchGoals.def.
#include "BenchGoalTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Turns the rows of BenchGoals.def into a constant array of goals, checks each against the results
// of the given runs, and prints the outcome as an aligned text table. PrintGoalTable drives the
// work: for each goal it asks GoalLine for a row per run, and the formatting helpers turn times,
// ratios and exponents into text. Rows are gathered first and written afterwards, because the
// column widths depend on all of them.
enum class GoalKind { kRatio, kTime, kGrowth };

struct Goal {
  GoalKind kind;
  const char* figure;
  const char* benchmark; // the family, for growth
  const char* baseline;  // ratios only
  double bound;          // the largest ratio or exponent, or the most seconds
};

// The macros must be defined before the include, which expands each row into one initializer in
// the field order of Goal. Kinds without a baseline store "" rather than null, since the row of an
// unmeasured goal builds a std::string from that field.
constexpr Goal kGoals[] = {
#define BENCH_RATIO(Figure, Benchmark, Baseline, MaxRatio)                                         \
  {GoalKind::kRatio, #Figure, Benchmark, Baseline, MaxRatio},
#define BENCH_TIME(Figure, Benchmark, MaxSeconds)                                                  \
  {GoalKind::kTime, #Figure, Benchmark, "", MaxSeconds},
#define BENCH_GROWTH(Figure, Family, MaxExponent)                                                  \
  {GoalKind::kGrowth, #Figure, Family, "", MaxExponent},
#include "BenchGoals.def"
};

// Three significant digits in the unit that suits: "4.91 ms", "812 ns".
std::string FormatSeconds(double seconds) {
  static constexpr struct {
    double scale;
    const char* unit;
  } kUnits[] = {{1, "s"}, {1e3, "ms"}, {1e6, "us"}, {1e9, "ns"}};
  // Nanoseconds are the fallback, so zero or a time below 1 ns still gets a unit. Otherwise the
  // first unit that brings the value to 1 or more wins: 0.00491 s fails at 1, passes at 1e3 and
  // gives "4.91 ms".
  const auto* unit = &kUnits[std::size(kUnits) - 1];
  for (const auto& candidate : kUnits) {
    if (seconds * candidate.scale >= 1) {
      unit = &candidate;
      break;
    }
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.3g %s", seconds * unit->scale, unit->unit);
  return text;
}

// The format must hold exactly one conversion, for a double; text past 31 characters is cut.
std::string FormatNumber(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// One line of the table, column by column.
using Line = std::array<std::string, 9>;

// The line of a goal on one build, or false when the build did not measure
// it.
bool GoalLine(const Goal& goal, const BenchResults& run, Line& line, bool& held) {
  // Growth goals ignore this lookup: their name is a family, sought in run.growth instead.
  const auto time = run.seconds.find(goal.benchmark);
  switch (goal.kind) {
  case GoalKind::kRatio: {
    const auto base = run.seconds.find(goal.baseline);
    if (time == run.seconds.end() || base == run.seconds.end()) {
      return false;
    }
    const double ratio = time->second / base->second;
    // The unrounded ratio is compared, so 1.104 against a bound of 1.1 prints as "1.10" and still
    // does not hold.
    held = ratio <= goal.bound;
    line = {goal.figure,
            run.build,
            goal.benchmark,
            FormatSeconds(time->second),
            goal.baseline,
            FormatSeconds(base->second),
            FormatNumber("%.2f", ratio),
            FormatNumber("<= %g", goal.bound),
            ""};
    return true;
  }
  case GoalKind::kTime:
    if (time == run.seconds.end()) {
      return false;
    }
    held = time->second <= goal.bound;
    line = {goal.figure,
            run.build,
            goal.benchmark,
            FormatSeconds(time->second),
            "",
            "",
            "",
            "<= " + FormatSeconds(goal.bound),
            ""};
    return true;
  case GoalKind::kGrowth: {
    const auto fitted = run.growth.find(goal.benchmark);
    if (fitted == run.growth.end()) {
      return false;
    }
    held = fitted->second <= goal.bound;
    line = {goal.figure,
            run.build,
            goal.benchmark,
            FormatNumber("N^%.2f", fitted->second),
            "",
            "",
            "",
            FormatNumber("<= N^%g", goal.bound),
            ""};
    return true;
  }
  }
  return false;
}

} // namespace

int PrintGoalTable(const std::vector<BenchResults>& runs, std::ostream& out) {
  std::vector<Line> lines = {
      {"Figure", "Build", "Benchmark", "Time", "Baseline", "Time", "Ratio", "Goal", "Held"}};
  int held = 0;
  int notHeld = 0;
  int unmeasured = 0;
  for (const Goal& goal : kGoals) {
    bool measured = false;
    for (const BenchResults& run : runs) {
      Line line;
      bool holds = false;
      if (GoalLine(goal, run, line, holds)) {
        // GoalLine leaves the last column empty for the verdict set here.
        line.back() = holds ? "yes" : "NO";
        lines.push_back(line);
        measured = true;
        ++(holds ? held : notHeld);
      }
    }
    if (!measured) {
      lines.push_back(
          {goal.figure, "-", goal.benchmark, "", goal.baseline, "", "", "", "not measured"});
      // An unmeasured goal counts once, however many runs there are, while a measured one counts
      // once per run that has it.
      ++unmeasured;
    }
  }

  // The braces zero the widths, which std::max reads from the first line on.
  std::array<size_t, std::tuple_size_v<Line>> widths{};
  for (const Line& line : lines) {
    for (size_t i = 0; i < line.size(); ++i) {
      widths[i] = std::max(widths[i], line[i].size());
    }
  }
  out << "\nGoals of bench/BenchGoals.def: CPU time per iteration (the fastest repetition); a\n"
         "ratio compares two benchmarks of the same run.\n";
  for (const Line& line : lines) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
      text += line[i];
      // The last column gets no padding, so lines carry no trailing blanks.
      if (i + 1 < line.size()) {
        text.append(widths[i] - line[i].size() + 2, ' ');
      }
    }
    out << text << '\n';
  }
  out << held << " of " << held + notHeld + unmeasured << " goals held";
  if (unmeasured > 0) {
    out << ", " << unmeasured << " not measured";
  }
  out << ".\n";
  // Zero means that every goal was measured and held wherever it was measured.
  return notHeld + unmeasured;
}
