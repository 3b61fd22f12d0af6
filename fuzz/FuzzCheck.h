// fuzz/FuzzCheck.h
//
// The fuzz targets' own checks: a property that does not hold is a crash,
// which libFuzzer keeps as an artifact like any other.
//
//   FUZZ_REQUIRE(s.GetLength() == model.size());
//   // when false: "fuzz/TXStringFuzzer.cpp:88: s.GetLength() == model.size()"
//   // on standard error, then abort
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzCheckFailed(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: %s\n", file, line, condition);
  std::abort();
}

// Aborts with the condition's text when condition is false.
#define FUZZ_REQUIRE(condition)                                                                    \
  ((condition) ? static_cast<void>(0) : FuzzCheckFailed(__FILE__, __LINE__, #condition))
