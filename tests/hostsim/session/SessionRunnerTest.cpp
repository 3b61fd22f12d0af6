// Tests of playing sessions, with plug-in entry points written here that
// record what they are sent and call the host in known ways.
#include "hostsim/session/SessionRunner.h"

#include <cstring>

#include <gtest/gtest.h>

#include "host/BnGlue.h"

namespace {

// What the entry points below saw.
struct Seen {
  // Has one entry per call of RecordingMain, in order; counts is filled alongside it, so equal
  // indices belong to the same event.
  std::vector<int32_t> actions;
  std::vector<int32_t> counts; // Bn_ToolPointCount at each event
  // Stays -1 until action 1 is received, so a missing action 1 cannot pass for a version.
  int versionAtInitialize = -1;
};
Seen gSeen;

// Records every event; allocates a 12-byte record at action 1 and releases
// it at action 2, as the tool does.
int32_t BN_CDECL RecordingMain(int32_t action, int32_t message1, int32_t, MemHandle* slot,
                               HostEntry cbp) {
  // Recorded before the switch, so an event that ends in a breach is listed too.
  gSeen.actions.push_back(action);
  gSeen.counts.push_back(Bn_ToolPointCount(cbp));
  switch (action) {
  case 1: {
    *slot = Bn_NewHandle(cbp, 12);
    uint8_t major = 0;
    // Only the major number is asked for; null stands for the parts not wanted.
    Bn_GetHostVersion(cbp, nullptr, &major, nullptr, nullptr, nullptr, nullptr);
    gSeen.versionAtInitialize = major;
    return 0;
  }
  case 2:
    Bn_DisposeHandle(cbp, *slot);
    return 0;
  case 3: {
    // The texts carry their length in the first byte: 2 for "L:", 5 for "ready". The escape ends
    // at the first character that is no hex digit, so a text starting with a to f or a digit would
    // have to be split from it.
    const unsigned char label[] = "\x02L:";
    Bn_ClearDataBar(cbp);
    Bn_DefineDataField(cbp, 1, 65, label);
    Bn_ShowDataBar(cbp, 0);
    const unsigned char prompt[] = "\x05ready";
    Bn_ShowToolMessage(cbp, prompt);
    const uint8_t flag = 1;
    Bn_SetHostSetting(cbp, 409, &flag);
    Bn_AddModeRadioGroup(cbp, 2, 2, 11002, 11003, 0, 0, 0, 0);
    return 0;
  }
  case 5:
    // The first cursor event of a path asks for no cursor change.
    return Bn_ToolPointCount(cbp) == 1 ? 8 : 17000 + Bn_ToolPointCount(cbp);
  case 103:
    // The length grows by 2.5 with each point placed, which lets a test tell from the bar how many
    // points there were.
    Bn_SetFieldLength(cbp, 1, 2.5 * Bn_ToolPointCount(cbp));
    return 0;
  case 100:
    // The third point of a path triggers the breach, so sessions with up to two clicks run to
    // their end.
    if (message1 == 0 && Bn_ToolPointCount(cbp) == 3) {
      Bn_GetCurrentPoint2D(cbp, nullptr); // a breach
    }
    return 0;
  default:
    // Other actions return their own number, so a test can match a result with the event that gave
    // it: action 77 gives 77.
    return action;
  }
}

struct Played {
  RunOutcome outcome;
  std::vector<EventRecord> events;
  std::vector<std::string> diagnostics;
};

// Plays the session parsed whole (Run), or as it is read (RunText).
Played Play(const std::string& text, PluginMainProc main = &RecordingMain, bool asRead = false) {
  // Cleared for each run, so gSeen describes the latest Play alone. A test that compares two runs
  // has to copy what it needs first.
  gSeen = Seen{};
  ParseError error;
  const auto session = ParseSession(text, &error);
  // The text is parsed here even when it is to be played as read, so a mistyped session fails with
  // its parse error in both modes.
  EXPECT_TRUE(session.has_value()) << error.message;
  Played run;
  if (!session) {
    return run;
  }
  Host host;
  SessionRunner runner(host, main, {});
  // Events are copied out, as the host and the runner are gone once Play returns.
  runner.onEvent = [&](const EventRecord& e) { run.events.push_back(e); };
  runner.onDiagnostic = [&](const std::string& d) { run.diagnostics.push_back(d); };
  run.outcome = asRead ? runner.RunText(text) : runner.Run(*session);
  return run;
}

// Looks for the text anywhere within a diagnostic, so callers may leave out its beginning.
bool Mentions(const Played& run, const std::string& text) {
  for (const std::string& d : run.diagnostics) {
    if (d.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(SessionRunner, ActionOneAndTwoSurroundTheEventsAndSetUpComesFirst) {
  // The host line before the first event takes effect ahead of action 1, which therefore sees 9;
  // the later 11 comes too late for it.
  const Played run = Play("host version 9\nactivate\nhost version 11\nmove 1 2\n");
  EXPECT_EQ(gSeen.actions, (std::vector<int32_t>{1, 3, 5, 103, 2}));
  EXPECT_EQ(gSeen.versionAtInitialize, 9);
  EXPECT_EQ(run.events.front().line, 0);
  EXPECT_EQ(run.events[1].line, 2);
  EXPECT_EQ(run.outcome.problems, 0);
  EXPECT_EQ(run.outcome.failures, 0);
}

TEST(SessionRunner, ASessionThatSendsActionOneOrTwoItselfGetsNoImplicitOne) {
  // An action 1 anywhere in the text is enough to leave out the implicit one, even when activate
  // comes before it. Each of the two is judged separately: with "action 2" alone, action 1 is
  // still added.
  Play("activate\naction 1\naction 2\n");
  EXPECT_EQ(gSeen.actions, (std::vector<int32_t>{3, 1, 2}));
  Play("action 2\n");
  EXPECT_EQ(gSeen.actions, (std::vector<int32_t>{1, 2}));
  Play("");
  EXPECT_EQ(gSeen.actions, (std::vector<int32_t>{1, 2}));
}

// A click is the cursor event at the click's point, then the point placed
// and its events, as a host sends them.
// A session played as it is read plays as the parsed session does: action
// 1 and 2 where it sends them or not, a breach ending the run, the leaks.
TEST(SessionRunner, ASessionPlayedAsItIsReadPlaysAsTheParsedOne) {
  const char* const sessions[] = {
      "host version 9\nactivate\nmove 1 2\nexpect result 0\n",
      "activate\naction 1\naction 2\n",
      "",
      "units m\n",
      "activate\nclick 0 0\nclick 1 0\nclick 2 0\nclick 3 0\n", // a breach at the third
      "dialog ok\n",
  };
  for (const char* text : sessions) {
    SCOPED_TRACE(text);
    const Played parsed = Play(text);
    // Copied now, because the second Play clears gSeen.
    const std::vector<int32_t> actions = gSeen.actions;
    const Played read = Play(text, &RecordingMain, true);
    EXPECT_EQ(gSeen.actions, actions);
    EXPECT_EQ(read.diagnostics, parsed.diagnostics);
    EXPECT_EQ(read.outcome.breached, parsed.outcome.breached);
    EXPECT_EQ(read.outcome.problems, parsed.outcome.problems);
    EXPECT_EQ(read.events.size(), parsed.events.size());
  }
}

TEST(SessionRunner, ClicksMoveTheCursorThenPlaceThePointAndFinishClearsThePath) {
  Play("activate\nclick 0 0\nclick 1 0\nfinish\nmove 2 0\n");
  // A click sends 5, 100 and 103, a move 5 and 103, and finish 104.
  EXPECT_EQ(gSeen.actions, (std::vector<int32_t>{1, 3, 5, 100, 103, 5, 100, 103, 104, 5, 103, 2}));
  // The count rises before action 100 is sent and is still 2 during action 104; the path is
  // cleared after that event, so the next move sees 0.
  EXPECT_EQ(gSeen.counts, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0}));
}

TEST(SessionRunner, CommandsSendTheirActionsAndMessages) {
  const Played run =
      Play("activate\nmode single\nmodebar prefs\nprefs\naction 77 5 -6\ndeactivate\n");
  // Six commands with one event each, between the implicit actions 1 and 2. Index 2 is thus "mode
  // single", 6 the deactivate and 7 the closing action 2.
  ASSERT_EQ(run.events.size(), 8u);
  EXPECT_EQ(run.events[2].action, 7);
  EXPECT_EQ(run.events[2].message1, 1);
  EXPECT_EQ(run.events[2].message2, 1);
  ASSERT_EQ(run.events[2].modeBar.size(), 1u);
  EXPECT_EQ(run.events[2].modeBar[0].selected, 1);
  EXPECT_EQ(run.events[3].message1, 2);
  EXPECT_EQ(run.events[4].action, 8);
  EXPECT_EQ(run.events[5].message2, -6);
  EXPECT_EQ(run.events[5].result, 77);
  // A deactivated tool's bars and prompt go away after its event.
  EXPECT_FALSE(run.events[6].bar.empty());
  EXPECT_FALSE(run.events[7].prompt.has_value());
  EXPECT_TRUE(run.events[7].bar.empty());
}

TEST(SessionRunner, ResultEightKeepsTheCursorShown) {
  const Played run = Play("activate\nmove 0 0\nclick 0 0\nmove 1 1\nclick 1 1\nmove 2 2\n");
  std::vector<int32_t> cursors;
  for (const EventRecord& e : run.events) {
    if (e.cursor) {
      cursors.push_back(*e.cursor);
    }
  }
  // The entries come from move, click, move, click, move. With no point placed the plug-in answers
  // 17000; with one it answers 8 and the 17000 stays; with two it answers 17002. Other events
  // record no cursor.
  EXPECT_EQ(cursors, (std::vector<int32_t>{17000, 17000, 17000, 17000, 17002}));
}

TEST(SessionRunner, ExpectLinesCheckTheStateAfterTheLastEvent) {
  // One placed point makes the length 2.5. The third value check allows a difference of 0.2 and
  // meets one of 0.1. After the change to cm the next draw sets 2.5 again, which is shown in the
  // new unit without conversion.
  const Played run = Play("activate\n"
                          "expect layout \"L:\"\n"
                          "expect prompt \"ready\"\n"
                          "expect setting 409 1\n"
                          "move 9 9\n"
                          "click 0 0\n"
                          "expect text \"L:\" \"2.50 mm\"\n"
                          "expect value \"L:\" 2.5\n"
                          "expect value \"L:\" 2.4 0.2\n"
                          "expect result 0\n"
                          "units cm\n"
                          "move 5 5\n"
                          "expect cursor 17000\n"
                          "expect text \"L:\" \"2.50 cm\"\n");
  EXPECT_EQ(run.outcome.failures, 0) << (run.diagnostics.empty() ? "" : run.diagnostics[0]);
}

// Each event records every setting it wrote, the same value again too;
// `expect written` holds for those only, `expect setting` for what holds.
TEST(SessionRunner, SettingsWrittenInAnEventAreToldFromThoseThatHold) {
  // The second activate writes the value that already holds. The move writes nothing, so after it
  // the setting check passes and both written checks fail, giving two failures.
  const Played run = Play("activate\n"
                          "activate\n"
                          "expect written 409 1\n"
                          "move 1 1\n"
                          "expect setting 409 1\n"
                          "expect written 409 1\n"
                          "expect written 409 0\n");
  ASSERT_GE(run.events.size(), 3u);
  EXPECT_EQ(run.events[2].written, (std::map<int16_t, int>{{409, 1}}));
  EXPECT_TRUE(run.events[3].written.empty());
  EXPECT_EQ(run.outcome.failures, 2);
  EXPECT_TRUE(Mentions(run, "line 6: expect failed: expect written 409 1: setting 409 was not "
                            "written in this event"));
  EXPECT_TRUE(Mentions(run, "line 7: expect failed: expect written 409 0: setting 409 was not "
                            "written in this event"));
  // A setting that was written with another value gets a message of its own, naming what the event
  // did write.
  const Played again = Play("activate\nexpect written 409 0\n");
  EXPECT_TRUE(Mentions(again, "line 2: expect failed: expect written 409 0: this event wrote "
                              "setting 409 = 1"));
}

// Draws one feedback line at each draw event.
int32_t BN_CDECL DrawingMain(int32_t action, int32_t, int32_t, MemHandle*, HostEntry cbp) {
  if (action == 103) {
    const WorldPoint from(0, 0), to(1, 2);
    Bn_DrawLine2D(cbp, &from, &to);
  }
  return 0;
}

// Each event's feedback is the lines it drew, not those of an earlier draw.
TEST(SessionRunner, AnEventsFeedbackIsWhatItDrew) {
  const Played run = Play("activate\nclick 0 0\nmove 5 5\nfinish\n", &DrawingMain);
  // Pairs each action with its number of lines. Were feedback carried over, the second 103 would
  // show 2 and the events after a draw would not show 0.
  std::vector<std::pair<int32_t, size_t>> drawn;
  for (const EventRecord& e : run.events) {
    drawn.emplace_back(e.action, e.feedback.size());
  }
  EXPECT_EQ(drawn,
            (std::vector<std::pair<int32_t, size_t>>{
                {1, 0}, {3, 0}, {5, 0}, {100, 0}, {103, 1}, {5, 0}, {103, 1}, {104, 0}, {2, 0}}));
}

TEST(SessionRunner, EachFailedExpectIsCountedAndReportedWithItsLine) {
  const Played run = Play("activate\n"
                          "expect layout \"X:\"\n"
                          "expect prompt \"go\"\n"
                          "expect setting 410 1\n"
                          "expect setting 409 0\n"
                          "expect text \"Y:\" \"1\"\n"
                          "expect value \"L:\" 1\n"
                          "click 0 0\n"
                          "expect value \"L:\" 2.6 0.05\n"
                          "expect text \"L:\" \"2.5 mm\"\n"
                          "expect result 1\n"
                          "expect cursor 5\n");
  EXPECT_EQ(run.outcome.failures, 10);
  EXPECT_TRUE(Mentions(run, "line 2: expect failed: expect layout \"X:\": the bar shows \"L:\""));
  EXPECT_TRUE(
      Mentions(run, "line 3: expect failed: expect prompt \"go\": the prompt is \"ready\""));
  EXPECT_TRUE(
      Mentions(run, "line 4: expect failed: expect setting 410 1: setting 410 was never written"));
  EXPECT_TRUE(Mentions(run, "line 5: expect failed: expect setting 409 0: setting 409 is 1"));
  EXPECT_TRUE(Mentions(
      run, "line 6: expect failed: expect text \"Y:\" \"1\": the bar has no field \"Y:\""));
  EXPECT_TRUE(Mentions(run, "line 7: expect failed: expect value \"L:\" 1: \"L:\" has no value"));
  EXPECT_TRUE(Mentions(run, "line 9: expect failed: expect value \"L:\" 2.6 0.05: \"L:\" is 2.5"));
  EXPECT_TRUE(Mentions(
      run, "line 10: expect failed: expect text \"L:\" \"2.5 mm\": \"L:\" shows \"2.50 mm\""));
  // A click's last event is the draw, so action 103 is the one whose result is checked.
  EXPECT_TRUE(
      Mentions(run, "line 11: expect failed: expect result 1: the result of action 103 was 0"));
  EXPECT_TRUE(Mentions(run, "line 12: expect failed: expect cursor 5: the cursor is 17000"));
}

TEST(SessionRunner, ABreachStopsTheRunAfterItsEvent) {
  const Played run = Play("activate\nclick 0 0\nclick 1 0\nclick 2 0\nclick 3 0\n");
  EXPECT_TRUE(run.outcome.breached);
  // The list ends at the third click's action 100. Its draw event, the fourth click and action 2
  // are not sent.
  EXPECT_EQ(gSeen.actions, (std::vector<int32_t>{1, 3, 5, 100, 103, 5, 100, 103, 5, 100}));
  EXPECT_TRUE(Mentions(
      run, "line 4: the plug-in broke the host contract: Bn_GetCurrentPoint2D: null point"));
}

// Makes a handle at action 3 and has no case for action 2, so nothing releases it.
int32_t BN_CDECL LeakingMain(int32_t action, int32_t, int32_t, MemHandle* slot, HostEntry cbp) {
  if (action == 3) {
    *slot = Bn_NewHandle(cbp, 20);
  }
  return 0;
}

TEST(SessionRunner, HandlesNeverDisposedAreProblemsNamedWithTheirLine) {
  const Played run = Play("units m\nactivate\n", &LeakingMain);
  EXPECT_EQ(run.outcome.problems, 1);
  EXPECT_EQ(run.outcome.failures, 0);
  EXPECT_TRUE(Mentions(run, "problem: handle h1 (20 bytes, made at line 2) was never disposed"));
  // The same activate with RecordingMain, which disposes of its handle at action 2, leaves no
  // problem.
  EXPECT_EQ(Play("activate\n").outcome.problems, 0);
}

// At every event, asks where the drawing's first two objects meet and
// never releases the list.
int32_t IntersectingMain(int32_t action, int32_t, int32_t, MemHandle*, HostEntry cbp) {
  const ObjectHandle first = Bn_FirstObject(cbp);
  // Returns the action when a list came back and 0 otherwise, so the result tells whether the
  // objects met. It asks at action 1 and 2 as well.
  return Bn_Intersections(cbp, first, Bn_NextObject(cbp, first), 1) != nullptr ? action : 0;
}

TEST(SessionRunner, DrawingLinesMakeTheObjectsTheEventsSee) {
  // The two lines cross at 5 5. The second is read after activate, so it exists for the move's
  // events and action 2 but not for the events before.
  const Played run = Play("view none\n"
                          "line 0 0 10 10\n"
                          "activate\n"
                          "line 0 10 10 0\n"
                          "move 0 0\n",
                          &IntersectingMain);
  // Before the second line nothing follows the first.
  ASSERT_EQ(run.events.size(), 5u);
  EXPECT_EQ(run.events[1].result, 0);
  EXPECT_EQ(run.events[2].result, 5);
  // Each list never released is a problem, with the line of its event.
  EXPECT_EQ(run.outcome.problems, 3);
  EXPECT_TRUE(Mentions(run, "problem: handle h1 (16 bytes, made at line 5) was never disposed"));
  EXPECT_TRUE(Mentions(run, "problem: handle h3 (16 bytes, made at the start) was never disposed"));
}

TEST(SessionRunner, DialogAnswersThatNoDialogTookAreProblems) {
  const Played run = Play("activate\ndialog check 4 on\ndialog ok\nprefs\ndialog cancel\n");
  // RecordingMain opens no dialog for prefs, so both answers waiting for it are left over, one
  // problem each. The cancel at the end has no event after it and is the third.
  EXPECT_EQ(run.outcome.problems, 3);
  EXPECT_TRUE(Mentions(
      run, "line 2: problem: this dialog answer was not used: the event of line 4 ran no dialog"));
  EXPECT_TRUE(
      Mentions(run, "line 5: problem: this dialog answer was not used: no event followed it"));
}

} // namespace
