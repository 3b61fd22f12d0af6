// bench/BenchGoalTable.h
//
// The goal table: every row of bench/BenchGoals.def on every build that
// measured it, with the figure's time, its baseline's, the ratio, the goal,
// and whether it holds; a goal that no build measured says so.
//
//   PrintGoalTable({i386Results, x86Results}, std::cout);
//   // Figure    Build   Benchmark    Time     Baseline               Time     Ratio  Goal    Held
//   // GlueCall  i386    WrapperCall  4.37 ns  DispatcherThenRoutine  4.05 ns  1.08   <= 1.1  yes
//   // GlueCall  x86-64  WrapperCall  2.81 ns  DispatcherThenRoutine  2.81 ns  1.00   <= 1.1  yes
//   // 2 of 2 goals held.
#pragma once

#include <iosfwd>
#include <vector>

#include "BenchResults.h"

// Prints the table and returns the number of goals that do not hold on a
// build, plus those that no build measured.
int PrintGoalTable(const std::vector<BenchResults>& runs, std::ostream& out);
