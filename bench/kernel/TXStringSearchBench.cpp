// TXString's character and set searches, substring search and Replace
// against their std::string and C library equivalents, on texts of 10 to
// 100,000 characters (and 20,000 for the character searches). Each pair
// runs the same search over the same text; the fitted growth (BigO) of each
// tells how its cost grows with the length, and the ratio of the times at one
// length is the claim.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "kernel/TXString.h"
#include "platform/Platform.h"
#include "tests/support/ScopedCodePage.h"

namespace {

// A text of n characters without 'z', and a set of n characters, none of
// which occurs in it: a set search scans the whole text.
std::string Text(size_t n) {
  std::string text(n, ' ');
  for (size_t i = 0; i < n; ++i) {
    text[i] = static_cast<char>('a' + i % 7);
  }
  return text;
}

std::string Set(size_t n) {
  std::string set(n, ' ');
  for (size_t i = 0; i < n; ++i) {
    set[i] = static_cast<char>('h' + i % 18);
  }
  return set;
}

// A text of n characters with a '.' at every fourth.
std::string Dotted(size_t n) {
  std::string text = Text(n);
  for (size_t i = 3; i < n; i += 4) {
    text[i] = '.';
  }
  return text;
}

void Lengths(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)->Range(10, 100000)->Complexity();
}

size_t Length(const benchmark::State& state) {
  return static_cast<size_t>(state.range(0));
}

// ---------------------------------------------------------------------------
// Set searches: a short set, and a set as long as the text.

void FindOneOfShortSetTXString(benchmark::State& state) {
  const TXString text(Text(Length(state)).c_str());
  const TXString set("hijklmnopqrstuvw");
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.FindOneOf(set));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindOneOfShortSetTXString)->Apply(Lengths);

void FindOneOfShortSetStdString(benchmark::State& state) {
  const std::string text = Text(Length(state));
  const std::string set("hijklmnopqrstuvw");
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.find_first_of(set));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindOneOfShortSetStdString)->Apply(Lengths);

void FindOneOfLongSetTXString(benchmark::State& state) {
  const TXString text(Text(Length(state)).c_str());
  const TXString set(Set(Length(state)).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.FindOneOf(set));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindOneOfLongSetTXString)->Apply(Lengths);

void FindOneOfLongSetStdString(benchmark::State& state) {
  const std::string text = Text(Length(state));
  const std::string set = Set(Length(state));
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.find_first_of(set));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindOneOfLongSetStdString)->Apply(Lengths);

void ReverseFindNotOneOfTXString(benchmark::State& state) {
  const TXString text(Text(Length(state)).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.ReverseFindNotOneOf("abcdefg"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReverseFindNotOneOfTXString)->Apply(Lengths);

void ReverseFindNotOneOfStdString(benchmark::State& state) {
  const std::string text = Text(Length(state));
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.find_last_not_of("abcdefg"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReverseFindNotOneOfStdString)->Apply(Lengths);

// ---------------------------------------------------------------------------
// Character and substring search, the substring absent.

void FindCharTXString(benchmark::State& state) {
  const TXString text(Text(Length(state)).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.Find('z', 0));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindCharTXString)->Apply(Lengths)->Arg(20000);

void FindCharStdString(benchmark::State& state) {
  const std::string text = Text(Length(state));
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.find('z'));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindCharStdString)->Apply(Lengths);

void FindCharMemchr(benchmark::State& state) {
  const std::string text = Text(Length(state));
  const void* const bytes = text.data();
  const size_t count = text.size();
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memchr(bytes, 'z', count));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindCharMemchr)->Apply(Lengths)->Arg(20000);

void ReverseFindCharTXString(benchmark::State& state) {
  const TXString text(Text(Length(state)).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.ReverseFind('z'));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReverseFindCharTXString)->Apply(Lengths)->Arg(20000);

void ReverseFindCharMemrchr(benchmark::State& state) {
  const std::string text = Text(Length(state));
  const size_t count = text.size();
  for (auto _ : state) {
    benchmark::DoNotOptimize(memrchr(text.data(), 'z', count));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReverseFindCharMemrchr)->Apply(Lengths)->Arg(20000);

// In Shift-JIS, the worst case: the text is double-byte characters whose
// trail byte is the one searched for, so that every occurrence is judged.
std::string TrailBytes(size_t n) {
  std::string text(n, '@');
  for (size_t i = 0; i < n; i += 2) {
    text[i] = '\x81';
  }
  return text;
}

void FindCharDoubleByteTXString(benchmark::State& state) {
  const ScopedCodePage shiftJis(platform::CodePage::kShiftJis);
  const TXString text(TrailBytes(Length(state)).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.Find('@', 0));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindCharDoubleByteTXString)->Apply(Lengths)->Arg(20000);

void ReverseFindCharDoubleByteTXString(benchmark::State& state) {
  const ScopedCodePage shiftJis(platform::CodePage::kShiftJis);
  const TXString text(TrailBytes(Length(state)).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.ReverseFind('@'));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReverseFindCharDoubleByteTXString)->Apply(Lengths)->Arg(20000);

void FindTXString(benchmark::State& state) {
  const TXString text(Text(Length(state)).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.Find(0, "abcdefgz", false));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindTXString)->Apply(Lengths);

void FindStdString(benchmark::State& state) {
  const std::string text = Text(Length(state));
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.find("abcdefgz"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindStdString)->Apply(Lengths);

void FindIgnoringCaseTXString(benchmark::State& state) {
  const TXString text(Text(Length(state)).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.Find(0, "ABCDEFGZ", true));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindIgnoringCaseTXString)->Apply(Lengths);

// Upper-case copies of both, then the search, as the case-ignoring Find does.
void FindIgnoringCaseStdString(benchmark::State& state) {
  const std::string text = Text(Length(state));
  const auto upper = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
  };
  for (auto _ : state) {
    benchmark::DoNotOptimize(upper(text).find(upper("ABCDEFGZ")));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(FindIgnoringCaseStdString)->Apply(Lengths);

// ---------------------------------------------------------------------------
// Replace: every fourth character, with a longer text.

void ReplaceTXString(benchmark::State& state) {
  const TXString text(Dotted(Length(state)).c_str());
  for (auto _ : state) {
    TXString s(text);
    s.Replace(".", "--", false);
    benchmark::DoNotOptimize(s.GetCString());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReplaceTXString)->Apply(Lengths);

// The usual loop: find, replace in place, go on after the replacement.
void ReplaceStdString(benchmark::State& state) {
  const std::string text = Dotted(Length(state));
  for (auto _ : state) {
    std::string s(text);
    for (size_t pos = s.find('.'); pos != std::string::npos; pos = s.find('.', pos + 2)) {
      s.replace(pos, 1, "--");
    }
    benchmark::DoNotOptimize(s.c_str());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReplaceStdString)->Apply(Lengths);

// Built into a new string in one pass, as Replace does.
void ReplaceStdStringOnePass(benchmark::State& state) {
  const std::string text = Dotted(Length(state));
  for (auto _ : state) {
    std::string s;
    s.reserve(text.size() + text.size() / 4);
    size_t from = 0;
    for (size_t pos = text.find('.'); pos != std::string::npos; pos = text.find('.', from)) {
      s.append(text, from, pos - from).append("--");
      from = pos + 1;
    }
    s.append(text, from, std::string::npos);
    benchmark::DoNotOptimize(s.c_str());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReplaceStdStringOnePass)->Apply(Lengths);

} // namespace
