// Tests of a comparison: each session of the compare plug-in and its
// drifted build judged, the tolerance, the random sessions kept only when
// they differ, and a plug-in that cannot be played.
#include "hostsim/compare/Comparison.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "hostsim/compare/RandomSession.h"
#include "hostsim/model/PluginLoader.h"

namespace {

namespace fs = std::filesystem;

std::string Session(const char* name) {
  return std::string(COMPARE_SESSIONS) + "/" + name;
}

// Both sides use the same player, so a difference can come from the plug-ins alone. The seed 7
// must stay the one that the random-session test passes to RandomSession.
ComparisonSettings Settings(const std::string& a, const std::string& b,
                            std::vector<std::string> files, int random = 0, uint64_t ulps = 0) {
  std::string error;
  const Player hostsim{{HOSTSIM_PROGRAM}, true};
  const auto work = NewWorkDirectory(7, &error);
  EXPECT_TRUE(work.has_value()) << error;
  return {a, b, hostsim, hostsim, std::move(files), random, 7, ulps, 60, work.value_or(".")};
}

// A failed comparison is reported here and yields an empty list, so callers check the size before
// they index it.
std::vector<ComparedSession> Compared(const ComparisonSettings& settings) {
  std::string error;
  auto sessions = CompareSessions(settings, &error);
  EXPECT_TRUE(sessions.has_value()) << error;
  return sessions.value_or(std::vector<ComparedSession>());
}

TEST(Comparison, JudgesEverySessionOfTheDriftedBuild) {
  const auto sessions = Compared(Settings(ExecutableDirectory() + COMPARE_PLUGIN,
                                          ExecutableDirectory() + DRIFTED_COMPARE_PLUGIN,
                                          {Session("same.hostsim"), Session("one-ulp.hostsim"),
                                           Session("label.hostsim"), Session("missing.hostsim")}));
  // Results come in the order of the files given, which the indexes below rely on.
  ASSERT_EQ(sessions.size(), 4u);
  EXPECT_EQ(sessions[0].Verdict(), SessionVerdict::kSame);
  EXPECT_EQ(sessions[0].name, Session("same.hostsim"));
  EXPECT_FALSE(sessions[0].random);

  // Stops the test unless there is a difference, since the next line dereferences it.
  ASSERT_EQ(sessions[1].Verdict(), SessionVerdict::kDifferent);
  const SessionDifference& ulp = *sessions[1].difference;
  EXPECT_EQ(ulp.event, 3u);
  ASSERT_TRUE(ulp.field.has_value());
  EXPECT_EQ(ulp.field->field, "bar[0].value");
  EXPECT_EQ(ulp.field->ulps, 1u);
  EXPECT_EQ(EventText(ulp.sent), "line 3 \"action 1100 10\", action 1100 (10, 0)");

  ASSERT_EQ(sessions[2].Verdict(), SessionVerdict::kDifferent);
  const SessionDifference& label = *sessions[2].difference;
  // Swapped letters in a label are a difference of text, so both values are kept as JSON strings.
  EXPECT_EQ(label.field->field, "bar[0].label");
  EXPECT_EQ(label.field->a, Json("Area:"));
  EXPECT_EQ(label.field->b, Json("Aera:"));

  // The drifted build's play stops at the breach: the event after it is
  // a's only.
  ASSERT_EQ(sessions[3].Verdict(), SessionVerdict::kBroken);
  EXPECT_EQ(sessions[3].a.end, PlayEnd::kFinished);
  EXPECT_EQ(sessions[3].b.end, PlayEnd::kBreached);
  const SessionDifference& missing = *sessions[3].difference;
  EXPECT_EQ(missing.event, 4u);
  // An event that one side lacks has no field to name; onlyInA tells which side has it.
  EXPECT_EQ(missing.field, std::nullopt);
  EXPECT_TRUE(missing.onlyInA);
  EXPECT_EQ(EventText(missing.sent), "line 5 \"move 1 1\", action 5 kToolCursor");
}

// The same session differs by one unit in the last place in the test above; a tolerance of 1 takes
// in that distance, so the limit itself counts as equal.
TEST(Comparison, TakesNumbersWithinTheToleranceAsEqual) {
  const auto sessions = Compared(Settings(ExecutableDirectory() + COMPARE_PLUGIN,
                                          ExecutableDirectory() + DRIFTED_COMPARE_PLUGIN,
                                          {Session("one-ulp.hostsim")}, 0, 1));
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].Verdict(), SessionVerdict::kSame);
}

TEST(Comparison, KeepsOnlyTheRandomSessionsThatDiffer) {
  // The plug-in is compared with itself and no files are given, so the three random sessions
  // should agree and leave nothing behind. The loop names a session that was kept all the same.
  const ComparisonSettings same = Settings(TAPELINE_PLUGIN, TAPELINE_PLUGIN, {}, 3);
  for (const ComparedSession& session : Compared(same)) {
    EXPECT_EQ(session.Verdict(), SessionVerdict::kSame) << session.name;
  }
  EXPECT_FALSE(fs::exists(same.workDirectory)) << "the folder of agreeing sessions stays";

  const ComparisonSettings different =
      Settings(TAPELINE_PLUGIN, ExecutableDirectory() + PROBE_PLUGIN, {Session("same.hostsim")}, 2);
  const auto sessions = Compared(different);
  // One file session and two random ones. The file session is at index 0, so random session n,
  // counted from 1, is at index n.
  ASSERT_EQ(sessions.size(), 3u);
  for (int n = 1; n <= 2; ++n) {
    const ComparedSession& session = sessions[static_cast<size_t>(n)];
    EXPECT_EQ(session.name, "random " + std::to_string(n));
    EXPECT_TRUE(session.random);
    EXPECT_EQ(session.Verdict(), SessionVerdict::kDifferent);
    EXPECT_EQ(fs::path(session.file),
              fs::path(different.workDirectory) / ("random-" + std::to_string(n) + ".hostsim"));
    // Binary mode keeps line ends as they were written, so the text can be compared byte for byte.
    std::ifstream file(session.file, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // The same seed and number give the same text again, so a kept file can be traced back to its
    // session.
    EXPECT_EQ(text.str(), RandomSession(7, n));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(different.workDirectory), {}), 2)
      << "only the two random sessions stay";
  // The folder stays when sessions differ, so the test removes it with the two files in it.
  fs::remove_all(different.workDirectory);
}

TEST(Comparison, APluginThatCannotBePlayedIsAnError) {
  const ComparisonSettings settings = Settings(ExecutableDirectory() + COMPARE_PLUGIN,
                                               "no-such-plugin", {Session("same.hostsim")}, 2);
  std::string error;
  EXPECT_EQ(CompareSessions(settings, &error), std::nullopt);
  // A search from the end limited to position 0 tests the beginning alone; what follows the colon
  // is left open.
  EXPECT_EQ(error.rfind("cannot load no-such-plugin: ", 0), 0u) << error;
  // The work folder was made before the comparison, so a failed run has to remove it too.
  EXPECT_FALSE(fs::exists(settings.workDirectory));
}

// The same number is passed twice, so the names must differ by something other than it.
TEST(Comparison, EachWorkDirectoryIsNew) {
  std::string error;
  const auto first = NewWorkDirectory(3, &error);
  const auto second = NewWorkDirectory(3, &error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(fs::is_directory(*first) && fs::is_empty(*first));
  // This removes a directory only while it is empty, which both should still be.
  fs::remove(*first);
  fs::remove(*second);
}

} // namespace
