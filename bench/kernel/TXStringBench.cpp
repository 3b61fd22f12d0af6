// TXString against its baselines, std::string and snprintf, on the same
// work: appending, inserting at the front, deleting from the front and
// formatting. Each pair runs the same loop; the ratio of their times is the
// claim.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "kernel/TXString.h"

namespace {

// With "abc" this builds 3000 characters, with 'x' 1000.
constexpr int kPieces = 1000; // appends per string
constexpr int kEdits = 200;   // inserts or deletes per string

void AppendTXString(benchmark::State& state) {
  for (auto _ : state) {
    // The string starts empty in every iteration, so the time covers its growth and its
    // destruction as well as the appends.
    TXString s;
    for (int i = 0; i < kPieces; ++i) {
      s += "abc";
    }
    // Handing out the finished text keeps the compiler from treating the appends as dead work.
    benchmark::DoNotOptimize(s.GetCString());
  }
}
BENCHMARK(AppendTXString);

void AppendStdString(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (int i = 0; i < kPieces; ++i) {
      s += "abc";
    }
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(AppendStdString);

void AppendCharTXString(benchmark::State& state) {
  for (auto _ : state) {
    TXString s;
    for (int i = 0; i < kPieces; ++i) {
      s += 'x';
    }
    benchmark::DoNotOptimize(s.GetCString());
  }
}
BENCHMARK(AppendCharTXString);

void AppendCharStdString(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (int i = 0; i < kPieces; ++i) {
      s += 'x';
    }
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(AppendCharStdString);

void InsertTXString(benchmark::State& state) {
  for (auto _ : state) {
    TXString s("the tail of the text");
    for (int i = 0; i < kEdits; ++i) {
      s.Insert(0, "xy");
    }
    benchmark::DoNotOptimize(s.GetCString());
  }
}
BENCHMARK(InsertTXString);

void InsertStdString(benchmark::State& state) {
  for (auto _ : state) {
    // The start text has 20 characters and grows by two per insert, to 420. Each insert at index 0
    // has to shift all the text already there.
    std::string s("the tail of the text");
    for (int i = 0; i < kEdits; ++i) {
      s.insert(0, "xy");
    }
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(InsertStdString);

void DeleteTXString(benchmark::State& state) {
  // 410 characters: 200 deletes of two take away 400 and leave 10, so every delete finds its full
  // two characters.
  const TXString text('d', 2 * kEdits + 10);
  for (auto _ : state) {
    // The deletes use the text up, so each iteration needs a new copy. Both versions pay for that
    // copy inside the timed loop.
    TXString s(text);
    for (int i = 0; i < kEdits; ++i) {
      s.Delete(0, 2);
    }
    benchmark::DoNotOptimize(s.GetCString());
  }
}
BENCHMARK(DeleteTXString);

void DeleteStdString(benchmark::State& state) {
  const std::string text(2 * kEdits + 10, 'd');
  for (auto _ : state) {
    std::string s(text);
    for (int i = 0; i < kEdits; ++i) {
      s.erase(0, 2);
    }
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(DeleteStdString);

void FormatTXString(benchmark::State& state) {
  // Declared outside the loop, so each Format call replaces the text of the one before instead of
  // filling a new string.
  TXString s;
  int n = 0;
  for (auto _ : state) {
    // The rising number makes every iteration format a different text, so the result cannot be
    // computed once and reused.
    s.Format("%d: %s = %.3f", ++n, "length", 12.5);
    benchmark::DoNotOptimize(s.GetCString());
  }
}
BENCHMARK(FormatTXString);

void FormatSnprintf(benchmark::State& state) {
  // Ample room: the first text, "1: length = 12.500", has 18 characters, and a ten-digit number
  // makes it 27.
  char text[256];
  int n = 0;
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%d: %s = %.3f", ++n, "length", 12.5);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(FormatSnprintf);

} // namespace
