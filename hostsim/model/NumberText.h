// hostsim/model/NumberText.h
//
// How hostsim writes numbers: the shortest text that reads back to the same
// double (JSON, traces, session echoes) and fixed decimals (the data bar). A
// NaN or an infinity is written "nan", "inf" or "-inf" in both forms.
//
//   ShortestText(0.1);                       // "0.1"
//   ShortestText(67.38013505195957);         // "67.38013505195957"
//   FixedText(5.08, 2);                      // "5.08"
//   FixedText(-std::numeric_limits<double>::infinity(), 2);   // "-inf"
#pragma once

#include <string>

// The shortest decimal text that reads back to exactly value.
std::string ShortestText(double value);

// value rounded to the given number of decimals (0 to 17).
std::string FixedText(double value, int decimals);
