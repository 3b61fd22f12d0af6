// Tests of sessions played in child processes: the events as `hostsim run
// --json` writes them, with their host calls, and how a crash, a hang, a
// breach of the host contract, an unreadable session and a plug-in that
// does not load end a play, while the sessions after them are still played.
#include "hostsim/compare/SessionPlayer.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "hostsim/model/PluginLoader.h"
#include "hostsim/validate/ChildProcess.h"
#include "tests/hostsim/compare/TestFolder.h"

namespace {

#if defined(_WIN32)
constexpr unsigned kCrashCode = 0xC0000005; // an access violation
#else
constexpr unsigned kCrashCode = 11; // SIGSEGV
#endif

Player Hostsim() {
  return Player{{HOSTSIM_PROGRAM}, true};
}

std::string Session(const char* name) {
  return std::string(COMPARE_SESSIONS) + "/" + name;
}

std::string Plugin(const char* name) {
  return ExecutableDirectory() + name;
}

std::vector<PlayedSession> Play(const std::string& plugin, const std::vector<std::string>& files,
                                int timeout = 60) {
  const TestFolder folder;
  std::vector<PlayedSession> plays =
      PlaySessions(Hostsim(), plugin, files, timeout, folder.Path().string());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "the list of sessions was left";
  return plays;
}

TEST(SessionPlayer, GivesEachEventAsRunWritesItWithItsHostCalls) {
  const std::vector<PlayedSession> plays = Play(Plugin(PROBE_PLUGIN), {Session("same.hostsim")});
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].end, PlayEnd::kFinished);
  EXPECT_EQ(plays[0].why, "");

  const ChildOutcome run = RunChild(
      {HOSTSIM_PROGRAM, "run", Session("same.hostsim"), "--plugin", Plugin(PROBE_PLUGIN), "--json"},
      60);
  std::istringstream lines(run.output);
  std::vector<uint64_t> calls;
  for (Json event : plays[0].events) {
    std::string line;
    std::getline(lines, line);
    ASSERT_TRUE(event["hostCalls"].is_number_unsigned()) << event.dump();
    calls.push_back(event["hostCalls"].get<uint64_t>());
    event.erase("hostCalls");
    EXPECT_EQ(JsonText(event), line);
  }
  // The probe's cursor event asks for the point count; its redraws draw the
  // host's feedback and ask for the count, and with a point placed fetch it
  // and the cursor and draw a line.
  EXPECT_EQ(calls, (std::vector<uint64_t>{0, 0, 1, 2, 1, 0, 5, 0, 0, 0}));
}

TEST(SessionPlayer, PlaysEverySessionOfALongListInProcessesOfAFewHundredEach) {
  const std::vector<std::string> files(600, Session("after.hostsim"));
  const std::vector<PlayedSession> plays = Play(Plugin(PROBE_PLUGIN), files);
  ASSERT_EQ(plays.size(), files.size());
  for (const PlayedSession& play : plays) {
    ASSERT_EQ(play.end, PlayEnd::kFinished) << play.why;
    ASSERT_EQ(play.events.size(), 4u);
  }
}

TEST(SessionPlayer, ACrashEndsItsSessionAndANewProcessPlaysTheNext) {
  const std::vector<PlayedSession> plays =
      Play(Plugin(BROKEN_PLUGIN), {Session("crash.hostsim"), Session("after.hostsim")});
  ASSERT_EQ(plays.size(), 2u);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer reports the crash and ends the process itself.
  EXPECT_EQ(plays[0].end, PlayEnd::kEndedEarly);
  EXPECT_EQ(plays[0].why, "the process ended with exit status 1 in the middle of the session");
#else
  EXPECT_EQ(plays[0].end, PlayEnd::kCrashed);
  EXPECT_EQ(plays[0].why, "the plug-in crashed: " + CrashText(kCrashCode));
#endif
  EXPECT_EQ(plays[0].events.size(), 1u); // action 1, before the crash in the next one
  EXPECT_EQ(plays[1].end, PlayEnd::kFinished);
  EXPECT_EQ(plays[1].events.size(), 4u);
}

TEST(SessionPlayer, AHungSessionEndsAtTheLimitAndTheNextIsPlayed) {
  const std::vector<PlayedSession> plays =
      Play(Plugin(BROKEN_PLUGIN), {Session("hang.hostsim"), Session("after.hostsim")}, 1);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].end, PlayEnd::kHung);
  EXPECT_EQ(plays[0].why, "the session did not end within 1 s (a hang?)");
  EXPECT_EQ(plays[0].events.size(), 3u); // actions 1, 3 and 5; 103 hangs
  EXPECT_EQ(plays[1].end, PlayEnd::kFinished);
}

TEST(SessionPlayer, ABreachEndsThePlayWithTheHostsReport) {
  const std::vector<PlayedSession> plays =
      Play(Plugin(DRIFTED_COMPARE_PLUGIN), {Session("missing.hostsim"), Session("same.hostsim")});
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].end, PlayEnd::kBreached);
  EXPECT_EQ(plays[0].why,
            "line 4: the plug-in broke the host contract: Bn_GetCurrentPoint2D: null point");
  EXPECT_EQ(plays[0].events.size(), 3u);
  EXPECT_EQ(plays[1].end, PlayEnd::kFinished);
}

TEST(SessionPlayer, AnUnreadableSessionIsToldAndTheNextIsPlayed) {
  const std::vector<PlayedSession> plays =
      Play(Plugin(PROBE_PLUGIN), {Session("no-such.hostsim"), Session("same.hostsim")});
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].end, PlayEnd::kUnreadable);
  EXPECT_EQ(plays[0].why, "cannot read " + Session("no-such.hostsim"));
  EXPECT_EQ(plays[1].end, PlayEnd::kFinished);
}

TEST(SessionPlayer, APluginThatDoesNotLoadOrAPlayerThatDoesNotStartEndsEveryPlay) {
  for (const std::vector<PlayedSession>& plays :
       {Play("no-such-plugin", {Session("same.hostsim"), Session("label.hostsim")}),
        PlaySessions(Player{{"/no/such/hostsim"}, false}, Plugin(PROBE_PLUGIN),
                     {Session("same.hostsim"), Session("label.hostsim")}, 60,
                     TestFolder().Path().string())}) {
    ASSERT_EQ(plays.size(), 2u);
    for (const PlayedSession& play : plays) {
      EXPECT_EQ(play.end, PlayEnd::kNotLoaded);
      EXPECT_TRUE(play.why.find("cannot load no-such-plugin") == 0 ||
                  play.why.find("/no/such/hostsim") != std::string::npos)
          << play.why;
    }
  }
}

TEST(SessionPlayer, ReadsASessionFileOrSaysWhatIsWrongWithIt) {
  std::string error;
  EXPECT_TRUE(ReadSessionFile(Session("same.hostsim"), &error).has_value());
  EXPECT_EQ(ReadSessionFile(Session("bad.hostsim"), &error), std::nullopt);
  EXPECT_EQ(error, Session("bad.hostsim") +
                       ":2:8: click takes X Y [Z]: expected a number for Y, found the end of the "
                       "line");
  EXPECT_EQ(ReadSessionFile("no-such.hostsim", &error), std::nullopt);
  EXPECT_EQ(error, "cannot read no-such.hostsim");
}

} // namespace
