// Sessions played against the probe plug-in (plugins/ProbePlugin.cpp), which
// calls host routines in known ways: the host model seen from a real
// plug-in library.
#include <gtest/gtest.h>

#include "hostsim/model/CharacterSets.h"
#include "hostsim/session/SessionRunner.h"

namespace {

// Session texts are played against the probe library, and what the host recorded is compared with
// known values. Play parses a text, runs it and gathers the outcome, the events and the
// diagnostics in a Probe. The library is loaded once and shared, while each call gets a fresh
// Host, so handle names start again at h1. Where a text sends neither action 1 nor 2 itself, the
// runner adds them around it: index 0 of events is then action 1, and the session's own events
// start at index 1.
struct Probe {
  RunOutcome outcome;
  std::vector<EventRecord> events;
  std::vector<std::string> diagnostics;

  // The last event sent by the session itself (not the implicit action 2).
  const EventRecord& Last() const { return events.at(events.size() - 2); }
  // Not for a breached run: no action 2 follows there, so Last() would give the event before the
  // breach. With fewer than two events the index wraps around and at() throws.
  int32_t Result() const { return Last().result; }
};

Probe Play(const std::string& text) {
  std::string error;
  // Static, so the library is loaded on the first call and kept for later ones. The error text is
  // local, so a failed load is explained in the first call's message alone.
  static const auto plugin = LoadedPlugin::Load(ExecutableDirectory() + PROBE_PLUGIN, &error);
  EXPECT_NE(plugin, nullptr) << error;
  ParseError parseError;
  const auto session = ParseSession(text, &parseError);
  EXPECT_TRUE(session.has_value()) << parseError.message;
  Probe probe;
  // The expectations above record a failure but do not return, so this keeps null from being
  // dereferenced below.
  if (!plugin || !session) {
    return probe;
  }
  Host host;
  SessionRunner runner(host, plugin->Main(), RunOptions{true});
  runner.onEvent = [&](const EventRecord& e) { probe.events.push_back(e); };
  runner.onDiagnostic = [&](const std::string& d) { probe.diagnostics.push_back(d); };
  probe.outcome = runner.Run(*session);
  return probe;
}

TEST(ProbeSession, MissingRoutinesGiveTheLibrarysDefaults) {
  struct Case {
    const char* session;
    int32_t result;
  };
  // Host lines work in order: after "without all", "with 280" brings one routine back and the
  // version is 12 again. In the scale case 254 mm is 10 inches, which is 1 inch on the page at
  // 1:10, given as 1000.
  const Case cases[] = {
      {"click 1 1\naction 1020\n", 1},
      {"host without Bn_ToolPointCount\nclick 1 1\naction 1020\n", -1},
      {"area-unit cm\naction 1021\n", 10000},
      {"host without 698\naction 1021\n", 0},
      {"host version 9\naction 1023\n", 9},
      {"host without all\naction 1023\n", -1},
      {"host without all\nhost with 280\naction 1023\n", 12},
      {"scale 1:10\naction 1022 254\n", 1000},
      {"host without Bn_LengthToPageInches\naction 1022 254\n", 0},
      {"action 1028 1\n", 0},  // not equal, "abc" < "abd"
      {"action 1028 2\n", 10}, // equal ignoring case
      {"host without 969 970\naction 1028 2\n", 1},
      {"action 1040\n", 1},
      {"view 3d\naction 1040\n", 2},
      {"view none\naction 1040\n", 0},
      {"view matrix 0 1 0 -1 0 0 0 0 1\naction 1040\n", 2},
  };
  for (const Case& c : cases) {
    const Probe probe = Play(c.session);
    EXPECT_EQ(probe.Result(), c.result) << c.session;
    // Calling a routine the host lacks is not counted as a problem.
    EXPECT_EQ(probe.outcome.problems, 0) << c.session;
  }
}

TEST(ProbeSession, HandlesTheProbeKeepsSurviveTheMovesBetweenEvents) {
  const Probe probe = Play("action 1001 4\naction 1005 77\nactivate\naction 1006\naction 1002\n");
  // Index 4 is action 1006, which gives back the 77 passed to action 1005 although activate came
  // between them.
  EXPECT_EQ(probe.events.at(4).result, 77);
  EXPECT_EQ(probe.outcome.problems, 0);
}

TEST(ProbeSession, LeaksAndDisposesOfUnknownHandlesAreReported) {
  const Probe leak = Play("action 1001 12\n");
  EXPECT_EQ(leak.outcome.problems, 1);
  ASSERT_EQ(leak.diagnostics.size(), 1u);
  // The leak is found after the run, so the message has no line in front and names the line that
  // made the handle instead.
  EXPECT_EQ(leak.diagnostics[0],
            "problem: handle h1 (12 bytes, made at line 1) was never disposed");

  const Probe misuse =
      Play("action 1003\naction 1001 1\naction 1002\naction 1002\naction 1004 0\n");
  EXPECT_EQ(misuse.outcome.problems, 3);
  ASSERT_EQ(misuse.diagnostics.size(), 3u);
  EXPECT_EQ(misuse.diagnostics[0],
            "line 1: problem: Bn_DisposeHandle: a handle this host never handed out");
  EXPECT_EQ(misuse.diagnostics[1], "line 4: problem: Bn_DisposeHandle: h1 was already disposed");
  EXPECT_EQ(misuse.diagnostics[2], "line 5: problem: Bn_LockHandle: h1 was already disposed");
}

TEST(ProbeSession, DialogHandleChecksFindHandlesTheHostDidNotHandOut) {
  // The disposing action 1002 comes last here, so the check's own result is read by index instead
  // of through Result().
  EXPECT_EQ(Play("action 1001 4\naction 1032 0\naction 1002\n").events.at(2).result, 0);
  EXPECT_EQ(Play("action 1032 0\n").Result(), 1);
  const Probe null = Play("action 1032 1\n");
  EXPECT_EQ(null.Result(), 1);
  ASSERT_EQ(null.diagnostics.size(), 1u);
  EXPECT_EQ(null.diagnostics[0],
            "line 1: debug [Probe Owner] check of slot at ProbePlugin.cpp:1: null pointer");
}

TEST(ProbeSession, DebugMessagesAreLoggedWithTheirOwner) {
  const Probe probe = Play("action 1031\n");
  ASSERT_EQ(probe.diagnostics.size(), 2u);
  EXPECT_EQ(probe.diagnostics[0], "line 1: debug [Probe Owner] owner announced");
  EXPECT_EQ(probe.diagnostics[1], "line 1: debug [Probe Owner] something to say");
  // Debug messages are listed among the diagnostics but do not count as problems.
  EXPECT_EQ(probe.outcome.problems, 0);
}

TEST(ProbeSession, DialogAnswersArePlayedThroughTheCallbackInOrder) {
  struct Case {
    const char* session;
    int32_t result;
    const char* events; // what the callback saw, in order
    std::vector<std::string> played;
  };
  // The argument's bits are the boxes' first states: 1 for box 4, 2 for box 5, 4 for box 6. The
  // result is 100 for OK or 200 for cancel, plus the bits left. So 7 with boxes 6 and 5 off ends
  // as 101, and 5 with no answer at all is cancelled as 205.
  const Case cases[] = {
      {"dialog check 6 on\ndialog check 6 off\ndialog check 5 off\ndialog ok\naction 1010 7\n",
       101,
       "-2605:0 6:1 6:0 5:0 1:0",
       {"check 6 on", "check 6 off", "check 5 off", "ok"}},
      {"dialog check 4 off\ndialog cancel\naction 1010 1\n",
       200,
       "-2605:0 4:0 2:0",
       {"check 4 off", "cancel"}},
      {"action 1010 5\n", 205, "-2605:0 2:0", {"cancel (no answer)"}},
      {"dialog ok\naction 1010 2\n", 102, "-2605:0 1:0", {"ok"}},
  };
  for (const Case& c : cases) {
    const Probe probe = Play(c.session);
    EXPECT_EQ(probe.Result(), c.result) << c.session;
    ASSERT_TRUE(probe.Last().prompt.has_value());
    // The probe reports what its callback saw as the prompt, one item:value pair per call. The
    // pair -2605:0 comes before the answers.
    EXPECT_EQ(*probe.Last().prompt, c.events) << c.session;
    ASSERT_EQ(probe.Last().dialogs.size(), 1u);
    EXPECT_EQ(probe.Last().dialogs[0].played, c.played) << c.session;
    EXPECT_EQ(probe.outcome.problems, 0) << c.session;
  }
}

TEST(ProbeSession, TheDialogAsShownHasItsItemsStatesHelpAndLayout) {
  const Probe probe = Play("dialog check 6 on\ndialog ok\naction 1010 2\n");
  const Dialog& shown = probe.Last().dialogs.at(0).shown;
  EXPECT_EQ(shown.Title(), "Preferences");
  const auto rows = shown.Rows();
  ASSERT_EQ(rows.size(), 4u); // three placed rows, then the buttons
  EXPECT_EQ(rows[0].at(0)->id, 4);
  EXPECT_EQ(rows[1].at(0)->id, 5);
  EXPECT_EQ(rows[2].at(0)->id, 6);
  // Argument 2 checks box 5 alone, so the other two are clear when the dialog opens.
  EXPECT_FALSE(rows[0][0]->checked);
  EXPECT_TRUE(rows[1][0]->checked);
  EXPECT_FALSE(rows[2][0]->checked); // as shown: before the answers
  EXPECT_EQ(rows[2][0]->help, "Mark this box to calculate the area of the drawn path.");
  ASSERT_EQ(rows[3].size(), 2u);
  EXPECT_EQ(rows[3][0]->label, "OK");
  EXPECT_EQ(rows[3][0]->help, "Accept dialog settings.");
  EXPECT_EQ(rows[3][1]->kind, DialogItemKind::kCancelButton);
}

TEST(ProbeSession, AnAnswerForACheckBoxTheDialogLacksIsAProblem) {
  const Probe probe = Play("dialog check 9 on\ndialog ok\naction 1010 0\n");
  // The unusable answer is skipped and the ok after it still taken: 100 plus no boxes. The message
  // names both the event's line, 3, and the answer's line, 1.
  EXPECT_EQ(probe.Result(), 100);
  EXPECT_EQ(probe.outcome.problems, 1);
  EXPECT_EQ(probe.diagnostics.at(0),
            "line 3: problem: dialog \"Preferences\" has no check box 9 for the answer of line 1");
}

TEST(ProbeSession, TheBarShowsTheProbesValues) {
  const Probe probe = Play("units in\nmove 7 8\naction 1025 10 2\n");
  const auto& bar = probe.Last().bar;
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_EQ(bar[0].text, "7.00 in");
  // The plug-in's label is in Mac Roman bytes, and the record holds it as UTF-8.
  EXPECT_EQ(bar[1].label, MacRomanToUtf8("\xC6L:"));
  EXPECT_EQ(bar[1].text, "2.50 in");
  EXPECT_EQ(bar[2].text, "3.33");
  // The text is rounded to 3.33 while the value keeps the full quotient, so an exact comparison
  // holds.
  EXPECT_EQ(*bar[2].value, 10.0 / 3.0);
}

TEST(ProbeSession, PromptsModeBarSettingsAndFeedback) {
  const Probe probe =
      Play("action 1026 4\naction 1027 1\naction 1024 409 1\nclick 1 2\nmove 5 6\n");
  EXPECT_EQ(probe.events.at(1).prompt,
            std::optional<std::string>("Click the first point of the path to measure."));
  EXPECT_EQ(probe.events.at(2).modeBar.size(), 2u);
  EXPECT_EQ(probe.events.at(3).written.at(409), 1);
  // Index 4 is the click's cursor event. It wrote nothing, so the setting written by the event
  // before is not carried over.
  EXPECT_TRUE(probe.events.at(4).written.empty());
  const EventRecord& draw = probe.Last();
  EXPECT_EQ(draw.action, 103);
  ASSERT_EQ(draw.feedback.size(), 1u);
  EXPECT_EQ(draw.feedback[0].from.x, 1);
  EXPECT_EQ(draw.feedback[0].to.y, 6);
  // Third from the end is the move's cursor event, ahead of its draw event and action 2. One point
  // is placed by then.
  const EventRecord& cursor = probe.events.at(probe.events.size() - 3);
  EXPECT_EQ(cursor.cursor, std::optional<int32_t>(17001));
}

TEST(ProbeSession, ABreachStopsTheRunWithoutActionTwo) {
  const Probe probe = Play("action 1030\naction 1020\n");
  EXPECT_TRUE(probe.outcome.breached);
  // Only action 1 and the breaching event are there; action 1020 is not sent.
  ASSERT_EQ(probe.events.size(), 2u);
  EXPECT_EQ(probe.events.back().action, 1030);
}

TEST(ProbeSession, TheTraceShowsNestedCallbackCallsInsideRunDialog) {
  const Probe probe = Play("dialog ok\naction 1010 1\n");
  const auto& calls = probe.Last().calls;
  size_t run = 0;
  // Finding the text at position 0 makes this a prefix test, needed because the arguments and the
  // result follow the name.
  while (run < calls.size() && calls[run].text.rfind("Bn_RunDialog(", 0) != 0) {
    ++run;
  }
  // Checks run + 1, so that both entries read below exist.
  ASSERT_LT(run + 1, calls.size());
  EXPECT_EQ(calls[run].text, "Bn_RunDialog(1, callback, ptr) = 1");
  EXPECT_EQ(calls[run].depth, 0);
  // The call made inside the callback is listed after Bn_RunDialog, one level deeper, although it
  // returned first.
  EXPECT_EQ(calls[run + 1].text, "Bn_SetCheckBox(1, 4, 1)");
  EXPECT_EQ(calls[run + 1].depth, 1);
}

} // namespace
