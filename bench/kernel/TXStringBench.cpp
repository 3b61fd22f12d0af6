// TXString against its baselines, std::string and snprintf, on the same
// work: appending, inserting at the front, deleting from the front and
// formatting. Each pair runs the same loop; the ratio of their times is the
// claim. The appends run for 10 to 100,000 pieces, and the fitted growth
// (BigO) of each tells how its cost grows; beside them, the same appends
// into a buffer reserved first (the append path without the growth), and the
// exact-fit rule over the C library alone: a block grown in 16-byte steps
// with realloc, the text copied in, nothing else (the library's heap gives a
// growing block room, so that TXString moves its buffer less often).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "kernel/TXString.h"

namespace {

constexpr int kEdits = 200; // inserts or deletes per string

// The number of appends, 10 to 100,000.
void Pieces(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)->Range(10, 100000)->Complexity();
}

// Appends text (a C string or a character) state.range(0) times to a new
// string of type S.
template <class S, class Piece> void Append(benchmark::State& state, Piece piece) {
  const auto pieces = state.range(0);
  for (auto _ : state) {
    S s;
    for (int64_t i = 0; i < pieces; ++i) {
      s += piece;
    }
    benchmark::DoNotOptimize(&s);
  }
  state.SetComplexityN(pieces);
}

void AppendTXString(benchmark::State& state) {
  Append<TXString>(state, "abc");
}
BENCHMARK(AppendTXString)->Apply(Pieces);

void AppendStdString(benchmark::State& state) {
  Append<std::string>(state, "abc");
}
BENCHMARK(AppendStdString)->Apply(Pieces);

void AppendCharTXString(benchmark::State& state) {
  Append<TXString>(state, 'x');
}
BENCHMARK(AppendCharTXString)->Apply(Pieces);

void AppendCharStdString(benchmark::State& state) {
  Append<std::string>(state, 'x');
}
BENCHMARK(AppendCharStdString)->Apply(Pieces);

// The same appends of "abc" into a buffer reserved for all of them first:
// the append path alone, without the growth.
void Reserve(TXString& s, uint32_t count) {
  s.ReserveBuffer(count);
}
void Reserve(std::string& s, uint32_t count) {
  s.reserve(count);
}
template <class S> void Reserved(benchmark::State& state) {
  const auto pieces = state.range(0);
  for (auto _ : state) {
    S s;
    Reserve(s, static_cast<uint32_t>(3 * pieces));
    for (int64_t i = 0; i < pieces; ++i) {
      s += "abc";
    }
    benchmark::DoNotOptimize(&s);
  }
}

void AppendReservedTXString(benchmark::State& state) {
  Reserved<TXString>(state);
}
BENCHMARK(AppendReservedTXString)->Arg(1000);

void AppendReservedStdString(benchmark::State& state) {
  Reserved<std::string>(state);
}
BENCHMARK(AppendReservedStdString)->Arg(1000);

// The exact-fit rule alone: 32 bytes to start, each piece copied in after a
// realloc to the next 16-byte step whenever it does not fit. The piece's
// length is known where it is copied, as it is to the appends above.
template <size_t Size> void ExactFit(benchmark::State& state, const char (&piece)[Size]) {
  const auto pieces = state.range(0);
  constexpr size_t count = Size - 1;
  for (auto _ : state) {
    size_t size = 32;
    size_t length = 0;
    auto* block = static_cast<char*>(std::malloc(size));
    for (int64_t i = 0; i < pieces; ++i) {
      if (length + count + 2 > size) {
        size = (length + count + 2 + 15) & ~size_t{15};
        block = static_cast<char*>(std::realloc(block, size));
      }
      std::memcpy(block + 1 + length, piece, count + 1);
      length += count;
    }
    benchmark::DoNotOptimize(block);
    std::free(block);
  }
  state.SetComplexityN(pieces);
}

void AppendExactFitRealloc(benchmark::State& state) {
  ExactFit(state, "abc");
}
BENCHMARK(AppendExactFitRealloc)->Apply(Pieces);

void AppendCharExactFitRealloc(benchmark::State& state) {
  ExactFit(state, "x");
}
BENCHMARK(AppendCharExactFitRealloc)->Apply(Pieces);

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
