// Tests of the random sessions: always sessions, one per seed and number,
// the same text on every target, and every kind of line among them.
#include "hostsim/compare/RandomSession.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "hostsim/session/Session.h"

namespace {

// FNV-1a, to hold a session's whole text in a test.
uint64_t Hash(const std::string& text) {
  uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  }
  return hash;
}

TEST(RandomSession, IsAlwaysASession) {
  for (const uint64_t seed : {0ULL, 1ULL, 987654321ULL}) {
    for (int number = 1; number <= 300; ++number) {
      ParseError error;
      const std::string text = RandomSession(seed, number);
      ASSERT_TRUE(ParseSession(text, &error).has_value())
          << "seed " << seed << ", session " << number << ", line " << error.line << ": "
          << error.message << "\n"
          << text;
    }
  }
}

TEST(RandomSession, OneSeedAndNumberGiveOneSession) {
  EXPECT_EQ(RandomSession(5, 3), RandomSession(5, 3));
  EXPECT_NE(RandomSession(5, 3), RandomSession(5, 4));
  EXPECT_NE(RandomSession(5, 3), RandomSession(6, 3));
}

// The generator is fixed integer arithmetic and numbers are written in
// their shortest text, so these are the texts on every target.
TEST(RandomSession, IsTheSameOnEveryTarget) {
  const std::string first = RandomSession(1, 1);
  EXPECT_EQ(first.substr(0, first.find("activate")),
            "# hostsim compare: random session 1 of seed 1\nhost version 11\nunits cm\nscale "
            "1:1\narea-unit mm\nview 3d\n");
  EXPECT_EQ(Hash(first), 16302513495685862555u);
  EXPECT_EQ(Hash(RandomSession(987654321, 250)), 16282047018842330188u);
}

TEST(RandomSession, HoldsEveryKindOfLineAndHostileNumbers) {
  std::set<CommandKind> kinds;
  bool nan = false;
  bool infinite = false;
  bool fullPrecision = false;
  bool threeD = false;
  bool matrix = false;
  for (int number = 1; number <= 200; ++number) {
    ParseError error;
    const auto session = ParseSession(RandomSession(2, number), &error);
    ASSERT_TRUE(session.has_value());
    for (const Command& command : session->commands) {
      kinds.insert(command.kind);
      matrix = matrix || (command.kind == CommandKind::kView && command.view == ViewKind::kMatrix);
      if (command.kind != CommandKind::kMove && command.kind != CommandKind::kClick) {
        continue;
      }
      threeD = threeD || std::count(command.text.begin(), command.text.end(), ' ') == 3;
      for (const double x : command.numbers) {
        nan = nan || std::isnan(x);
        infinite = infinite || std::isinf(x);
        fullPrecision = fullPrecision || std::fabs(x * 100 - std::round(x * 100)) > 1e-6;
      }
    }
  }
  for (const CommandKind kind :
       {CommandKind::kHostVersion, CommandKind::kHostWithout, CommandKind::kHostWith,
        CommandKind::kUnits, CommandKind::kScale, CommandKind::kAreaUnit, CommandKind::kView,
        CommandKind::kActivate, CommandKind::kDeactivate, CommandKind::kMove, CommandKind::kClick,
        CommandKind::kFinish, CommandKind::kMode, CommandKind::kModeBarPrefs, CommandKind::kPrefs,
        CommandKind::kDialogCheck, CommandKind::kDialogOk, CommandKind::kDialogCancel,
        CommandKind::kKey}) {
    EXPECT_EQ(kinds.count(kind), 1u) << RowOf(kind).words;
  }
  EXPECT_TRUE(nan);
  EXPECT_TRUE(infinite);
  EXPECT_TRUE(fullPrecision);
  EXPECT_TRUE(threeD);
  EXPECT_TRUE(matrix);
}

} // namespace
