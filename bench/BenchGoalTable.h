// bench/BenchGoalTable.h
//
// The goal table: every row of bench/BenchGoals.def on every build that
// measured it, with the figure's time, its baseline's, the ratio, the goal,
// and whether it holds; a goal that no build measured says so.
//
//   PrintGoalTable({i386Results, x86Results}, std::cout);
//   // Figure     Build   Benchmark         Time     Baseline               Time     Ratio  Goal
//   Held
//   // DrawEvent  i386    DrawEvent/100000  4.91 ms  DrawEventFloor/100000  2.60 ms  1.89   <= 2.2
//   yes
//   // ...
//   // 4 of 4 goals held.
#pragma once

#include <iosfwd>
#include <vector>

#include "BenchResults.h"

// Prints the table and returns the number of goals that do not hold on a
// build, plus those that no build measured.
int PrintGoalTable(const std::vector<BenchResults>& runs, std::ostream& out);
