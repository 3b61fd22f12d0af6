// Tests of the tool's events against hostsim: the action table, the record,
// the working mode (3D, plan 2D, forced 2D) and what each event asks of the
// host.
#include <array>
#include <climits>

#include <gtest/gtest.h>

#include "ToolHost.h"
#include "hostsim/model/RoutineNames.h"
#include "hostsim/model/RoutineThunk.h"
#include "tool/ToolEntry.h"

namespace {

// The working mode as the pair (fPlanar, fPlanarOverride).
struct Mode {
  uint8_t planar;
  uint8_t override;
  // EXPECT_EQ needs the comparison, and the stream operator below lets a failure print the pair.
  // That operator casts to int because a uint8_t would be streamed as a character.
  bool operator==(const Mode&) const = default;
};
constexpr Mode k3D{0, 0};
constexpr Mode kPlan2D{1, 0};
constexpr Mode kForced2D{1, 1};

std::ostream& operator<<(std::ostream& out, const Mode& mode) {
  return out << "(" << int(mode.planar) << ", " << int(mode.override) << ")";
}

// The tests read an event's effect from both sides: the tool's own record, and the host model with
// its settings, data bar and prompt.
class ToolEvents : public ToolHost {
protected:
  Mode WorkingMode() { return {Record().fPlanar, Record().fPlanarOverride}; }

  void SetSecondFlag(bool down) { host.Model().inputFlags[1] = down ? 1 : 0; }

  // The value last written to setting 409, or -1.
  int Planar3DSetting() const {
    // A setting keeps its value in the model until it is cleared, so a test that must prove a
    // fresh write, or the lack of one, clears the settings first.
    const auto found = host.Model().settings.find(kPlanarSetting);
    return found == host.Model().settings.end() ? -1 : found->second;
  }

  // The labels of the bar as defined, in index order.
  std::vector<std::string> BarLabels() const {
    std::vector<std::string> labels;
    for (const auto& [index, field] : host.Model().bar.Fields()) {
      labels.push_back(field.label);
    }
    return labels;
  }
};

const std::vector<std::string> kIdle2D = {"X:", "Y:", "L:", "A:"};
const std::vector<std::string> kIdle3D = {"X:", "Y:", "Z:", "I:", "J:", "K:"};

TEST_F(ToolEvents, InitializeWritesTheDefaultsAndTheHostsMajorVersion) {
  for (const uint8_t version : {0, 9, 12, 255}) {
    // The fixture starts with a record in place, so it is released first and each pass initializes
    // an empty slot. The versions include 0 and 255, the ends of the byte that holds them.
    Send(kToolDispose);
    host.Model().version = version;
    EXPECT_EQ(Send(kToolInitialize), 0);
    // Calls lists only what the last Send asked of the host, so the release at the top of the loop
    // is not among the two. The CallCount checks in the other tests cover just the last event in
    // the same way.
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    // rfind with position 0 is a prefix test; the handle after the equals sign is left open. The
    // 12 is the size of the record: six single bytes, a 16-bit path mode and a 32-bit count.
    EXPECT_EQ(calls[0].rfind("Bn_NewHandle(12) = ", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1],
              "Bn_GetHostVersion(ptr, &" + std::to_string(version) + ", ptr, ptr, null, null)");
    // Over a fresh block filled with 0xA5 by the host.
    EXPECT_EQ(BytesOf(Record()), BytesOf(ToolRecord{1, 1, 0, 1, 0, version, 2, 0}));
  }
}

TEST_F(ToolEvents, CodesOutsideTheTableDoNothingAndAnswer0) {
  // Most of these values differ from the defaults, and the pending flag is set, so an unknown code
  // that initialized the record or touched the bar would show.
  Record() = ToolRecord{0, 1, 1, 0, 1, 12, 3, 77};
  const RecordBytes before = BytesOf(Record());
  gResetBarPending = true;
  // Several codes sit right beside handled ones, such as 101 next to 102, and the two ends of the
  // int32_t range are tried as well.
  for (const int32_t action : {0, 6, 9, 99, 101, 106, 1000, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(Send(action, 1, 2), 0) << "action " << action;
    EXPECT_TRUE(Calls().empty()) << "action " << action;
    EXPECT_EQ(BytesOf(Record()), before) << "action " << action;
    EXPECT_TRUE(gResetBarPending) << "action " << action;
  }
}

TEST_F(ToolEvents, Action102Answers8AndCallsNothing) {
  const RecordBytes before = BytesOf(Record());
  EXPECT_EQ(Send(kToolAction102), kNoCursorChange);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(BytesOf(Record()), before);
}

// Below version 12 the tool works in 2D only and writes no setting at
// activation; from version 10 on the cursor event switches by the view.
TEST_F(ToolEvents, TheHostVersionDecidesActivationAndSwitching) {
  struct Case {
    uint8_t version;
    uint8_t planarAtActivation;
    int settingAtActivation; // -1: not written
    int32_t firstCursor;
    int32_t secondCursor;
  } const cases[] = {
      {0, 1, -1, kCursor2D, kCursor2D},        {9, 1, -1, kCursor2D, kCursor2D},
      {10, 1, -1, kNoCursorChange, kCursor3D}, {11, 1, -1, kNoCursorChange, kCursor3D},
      {12, 0, 1, kCursor3D, kCursor3D},        {255, 0, 1, kCursor3D, kCursor3D},
  };
  // With an oblique view, version 10 stays in 2D at activation; its first cursor event makes the
  // switch and answers 8, and the second answers the 3D cursor. Version 12 is already in 3D after
  // activation, so both cursor events answer the 3D cursor.
  host.Model().SetView(ViewKind::kOblique);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "version " << int(k.version));
    // The version is set in the record, because the events take it from there and not from the
    // host. The planar flag and the settings are reset too, as the row before may have left 3D
    // mode and a written setting behind.
    Record().fHostVersion = k.version;
    Record().fPlanar = 1;
    host.Model().settings.clear();
    EXPECT_EQ(Send(kToolActivate), 0);
    EXPECT_EQ(Record().fPlanar, k.planarAtActivation);
    EXPECT_EQ(Planar3DSetting(), k.settingAtActivation);
    EXPECT_EQ(Send(kToolCursor), k.firstCursor);
    EXPECT_EQ(Send(kToolCursor), k.secondCursor);
    EXPECT_EQ(Record().fPlanar, k.secondCursor == kCursor2D ? 1 : 0);
  }
}

// Both starting modes are tried against the opposite view: 2D under an oblique view, then 3D under
// a plan view. The second flag has no effect either, and the host is not even asked for it.
TEST_F(ToolEvents, AVersion9HostKeepsTheModeItIsIn) {
  Record().fHostVersion = 9;
  host.Model().SetView(ViewKind::kOblique);
  EXPECT_EQ(Send(kToolCursor), kCursor2D);
  Record().fPlanar = 0;
  host.Model().SetView(ViewKind::kPlan);
  EXPECT_EQ(Send(kToolCursor), kCursor3D);
  SetSecondFlag(true);
  host.Model().SetView(ViewKind::kOblique);
  EXPECT_EQ(Send(kToolCursor), kCursor3D);
  EXPECT_EQ(WorkingMode(), k3D);
  EXPECT_EQ(CallCount("Bn_GetInputState"), 0);
  EXPECT_EQ(Planar3DSetting(), -1);
}

TEST_F(ToolEvents, AViewChangeAnswers8ThenTheNewCursor) {
  for (const uint8_t version : {10, 12}) {
    SCOPED_TRACE(testing::Message() << "version " << int(version));
    Record().fHostVersion = version;
    host.Model().SetView(ViewKind::kPlan);
    Send(kToolActivate);
    EXPECT_EQ(Send(kToolCursor), kCursor2D);

    host.Model().SetView(ViewKind::kOblique);
    // The event that notices the new view changes the record, the setting and the bar in one go,
    // but answers 8. The cursor for the new mode follows with the next event.
    EXPECT_EQ(Send(kToolCursor), kNoCursorChange);
    EXPECT_EQ(WorkingMode(), k3D);
    // Version 10 writes the setting on this switch, although it leaves it unwritten at activation.
    EXPECT_EQ(Planar3DSetting(), 1);
    EXPECT_EQ(BarLabels(), kIdle3D);
    EXPECT_EQ(Send(kToolCursor), kCursor3D);

    host.Model().SetView(ViewKind::kPlan);
    EXPECT_EQ(Send(kToolCursor), kNoCursorChange);
    EXPECT_EQ(WorkingMode(), kPlan2D);
    EXPECT_EQ(Planar3DSetting(), 0);
    EXPECT_EQ(BarLabels(), kIdle2D);
    EXPECT_EQ(Send(kToolCursor), kCursor2D);
  }
}

TEST_F(ToolEvents, TheSecondInputFlagForces2DWhileNothingIsPlaced) {
  host.Model().SetView(ViewKind::kOblique);
  Send(kToolActivate);
  ASSERT_EQ(WorkingMode(), k3D);

  SetSecondFlag(true);
  // Unlike a change of view, the flag takes effect with the matching cursor in the same event;
  // there is no 8 in between.
  EXPECT_EQ(Send(kToolCursor), kCursor2D);
  EXPECT_EQ(WorkingMode(), kForced2D);
  EXPECT_EQ(Planar3DSetting(), 0);
  EXPECT_EQ(BarLabels(), kIdle2D);

  // Held down: nothing more happens.
  EXPECT_EQ(Send(kToolCursor), kCursor2D);
  EXPECT_EQ(CallCount("Bn_SetHostSetting"), 0);
  EXPECT_EQ(CallCount("Bn_ClearDataBar"), 0);

  // While forced, a plan view and back does not end the override, nor does
  // letting go in a plan view.
  host.Model().SetView(ViewKind::kPlan);
  EXPECT_EQ(Send(kToolCursor), kCursor2D);
  SetSecondFlag(false);
  EXPECT_EQ(Send(kToolCursor), kCursor2D);
  host.Model().SetView(ViewKind::kOblique);
  SetSecondFlag(true);
  EXPECT_EQ(Send(kToolCursor), kCursor2D);
  // The 2D cursor is the same for plan 2D and forced 2D, so only the pair shows that the override
  // is still on.
  EXPECT_EQ(WorkingMode(), kForced2D);

  // Let go in the 3D view: back to 3D at once.
  SetSecondFlag(false);
  EXPECT_EQ(Send(kToolCursor), kCursor3D);
  EXPECT_EQ(WorkingMode(), k3D);
  EXPECT_EQ(Planar3DSetting(), 1);
  EXPECT_EQ(BarLabels(), kIdle3D);
}

TEST_F(ToolEvents, ThePlacedPointsOrAPlanViewKeepTheFlagFromForcing2D) {
  host.Model().SetView(ViewKind::kOblique);
  Send(kToolActivate);
  SetSecondFlag(true);
  // One placed point is enough for the flag, which is already down, to be ignored: the tool stays
  // in 3D.
  Place(1, 2, 3);
  EXPECT_EQ(Send(kToolCursor), kCursor3D);
  EXPECT_EQ(WorkingMode(), k3D);

  host.Model().placed.clear();
  // The flag is still down, yet this is an ordinary view switch, answering 8 and then the 2D
  // cursor. The mode ends as (1, 0) and not (1, 1), and in the plan view the flag is not asked
  // for.
  host.Model().SetView(ViewKind::kPlan);
  EXPECT_EQ(Send(kToolCursor), kNoCursorChange); // the view switch
  EXPECT_EQ(Send(kToolCursor), kCursor2D);
  EXPECT_EQ(WorkingMode(), kPlan2D);
  EXPECT_EQ(CallCount("Bn_GetInputState"), 0);
}

TEST_F(ToolEvents, DeactivationEndsTheOverrideAndTheNextCursorEventDecides) {
  host.Model().SetView(ViewKind::kOblique);
  Send(kToolActivate);
  SetSecondFlag(true);
  Send(kToolCursor);
  ASSERT_EQ(WorkingMode(), kForced2D);
  // Set by hand, so that the check after the event proves deactivation clears it.
  gResetBarPending = true;
  EXPECT_EQ(Send(kToolDeactivate), 0);
  EXPECT_TRUE(Calls().empty());
  // Only the override is dropped; the planar flag stays 1 although the view is oblique. The next
  // cursor event then finds a mode that does not fit the view and treats it as a view change, with
  // 8 first.
  EXPECT_EQ(WorkingMode(), kPlan2D);
  EXPECT_FALSE(gResetBarPending);

  SetSecondFlag(false);
  EXPECT_EQ(Send(kToolCursor), kNoCursorChange);
  EXPECT_EQ(WorkingMode(), k3D);
}

TEST_F(ToolEvents, ActivationCountsTheOverrideAndThenClearsIt) {
  host.Model().SetView(ViewKind::kOblique);
  Send(kToolActivate);
  SetSecondFlag(true);
  Send(kToolCursor);
  ASSERT_EQ(WorkingMode(), kForced2D);
  // Cleared so that the 0 found below can only come from the second activation.
  host.Model().settings.clear();

  // The override must still count while the mode is worked out and published, and be cleared only
  // afterwards. Cleared first, the oblique view would give 3D and a setting of 1 instead of (1, 0)
  // and 0.
  Send(kToolActivate);
  EXPECT_EQ(WorkingMode(), kPlan2D);
  EXPECT_EQ(Planar3DSetting(), 0); // published while the override was set
  SetSecondFlag(false);
  EXPECT_EQ(Send(kToolCursor), kNoCursorChange);
  EXPECT_EQ(WorkingMode(), k3D);
}

// The function is called directly and not through an event, which lets the test try the pair (0,
// 1) as well, a combination outside the three named modes.
TEST_F(ToolEvents, PublishPlanarFlagWrites1OnlyFor3DWithoutOverride) {
  struct Case {
    Mode mode;
    int flag;
  } const cases[] = {{{0, 0}, 1}, {{1, 0}, 0}, {{1, 1}, 0}, {{0, 1}, 0}};
  for (const Case& k : cases) {
    Record().fPlanar = k.mode.planar;
    Record().fPlanarOverride = k.mode.override;
    host.Model().settings.clear();
    PublishPlanarFlag(host.Entry(), &slot);
    EXPECT_EQ(Planar3DSetting(), k.flag) << k.mode;
  }
}

TEST_F(ToolEvents, ActivationBuildsTheModeBarShowsPrompt4AndTheIdleLayout) {
  for (const int16_t pathMode : {int16_t{1}, int16_t{2}}) {
    Record().fPathMode = pathMode;
    gResetBarPending = true;
    EXPECT_EQ(Send(kToolActivate), 0);
    const std::vector<ModeBarGroup>& bar = host.Model().modeBar;
    // On the second pass the bar must again hold two groups, not four, so a repeated activation
    // may not add to what the first one built.
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_TRUE(bar[0].radio);
    EXPECT_EQ(bar[0].selected, pathMode);
    EXPECT_EQ(bar[0].icons, (std::vector<int16_t>{11002, 11003}));
    EXPECT_FALSE(bar[1].radio);
    EXPECT_EQ(bar[1].icons, (std::vector<int16_t>{11001}));
    EXPECT_EQ(CallCount("Bn_GetIndexedString"), 1);
    EXPECT_EQ(host.Model().prompt, "Click the first point of the path to measure.");
    EXPECT_EQ(BarLabels(), kIdle2D);
    EXPECT_FALSE(gResetBarPending);
  }
}

TEST_F(ToolEvents, TheModeBarsFirstGroupStoresTheLow16BitsAsThePathMode) {
  struct Case {
    int32_t message1;
    int32_t message2;
    int16_t pathMode;
  } const cases[] = {
      {1, 1, 1},   {1, 0x00010001, 1}, {1, 2, 2}, {1, 0x7FFF0003, 3},
      {1, -1, -1}, {0, 1, 2},          {3, 1, 2}, {-1, 1, 2},
  };
  for (const Case& k : cases) {
    // Starting from 2 shows which rows store anything: groups 0, 3 and -1 leave it at 2. For group
    // 1 the upper half of message2 is dropped, so 0x7FFF0003 stores 3 and 0x00010001 stores 1.
    // Group 2 is missing here because it opens the preferences.
    Record().fPathMode = 2;
    EXPECT_EQ(Send(kToolModeBarEvent, k.message1, k.message2), 0);
    EXPECT_EQ(Record().fPathMode, k.pathMode) << k.message1 << ", " << k.message2;
    EXPECT_TRUE(Calls().empty()) << k.message1 << ", " << k.message2;
  }
}

TEST_F(ToolEvents, TheSecondModeBarGroupAndAction8OpenThePreferences) {
  for (const int32_t action : {kToolModeBarEvent, kToolPreferences}) {
    EXPECT_EQ(Send(action, 2, 1), 0);
    // Taking the runs also empties the list, so the second pass again finds exactly one.
    const std::vector<DialogRun> runs = TakeDialogRuns();
    ASSERT_EQ(runs.size(), 1u) << "action " << action;
    EXPECT_EQ(runs[0].shown.Title(), "Preferences");
  }
}

TEST_F(ToolEvents, APlacedPointShowsTheMeasuringLayoutAndPrompt3) {
  Send(kToolActivate);
  // With no point placed the event leaves the idle bar untouched and changes only the prompt.
  EXPECT_EQ(Send(kToolPointPlaced), 0);
  EXPECT_EQ(CallCount("Bn_ClearDataBar"), 0);
  EXPECT_EQ(BarLabels(), kIdle2D);
  EXPECT_EQ(host.Model().prompt, "Click the next point of the path, or finish it.");

  // Emptied so that the same text found below must have been shown by the second event.
  host.Model().prompt.reset();
  Place(0, 0);
  EXPECT_EQ(Send(kToolPointPlaced), 0);
  // These seven labels belong to the default preferences: perimeter on, area off, metric on. There
  // is no area field, and the print size in cm comes last.
  EXPECT_EQ(BarLabels(), (std::vector<std::string>{
                             "\xC6X:", "\xC6Y:", "L:", "A:", "%Slope:", "Perimeter:", "cm:"}));
  EXPECT_EQ(host.Model().prompt, "Click the next point of the path, or finish it.");
}

TEST_F(ToolEvents, AFinishedPathCountsAndTheNextCursorEventBringsBackTheIdleLayout) {
  Send(kToolActivate);
  Place(0, 0);
  Send(kToolPointPlaced);
  const std::vector<std::string> measuring = BarLabels();
  EXPECT_EQ(Send(kToolPathFinished), 0);
  EXPECT_EQ(Record().fCompletedPaths, 1);
  EXPECT_EQ(host.Model().prompt, "Click the first point of the path to measure.");
  // Finishing a path does not rebuild the bar. It only marks the reset as pending, which leaves
  // the measuring layout standing until a cursor event acts on the flag.
  EXPECT_TRUE(gResetBarPending);
  EXPECT_EQ(BarLabels(), measuring);

  // A draw event keeps the measuring layout; the cursor event ends it.
  Send(kToolDrawFeedback);
  EXPECT_EQ(BarLabels(), measuring);
  EXPECT_EQ(Send(kToolCursor), kCursor2D);
  EXPECT_EQ(BarLabels(), kIdle2D);
  EXPECT_FALSE(gResetBarPending);
  // The cursor event before this one cleared the flag, so the bar is not rebuilt a second time.
  Send(kToolCursor);
  EXPECT_EQ(CallCount("Bn_ClearDataBar"), 0);

  Send(kToolPathFinished);
  EXPECT_EQ(Record().fCompletedPaths, 2);
}

int32_t SingleStyle(Host&) {
  return 7001;
}
int32_t MultiStyle(Host&) {
  return -7002;
}

// Only path mode 1 asks for the single-segment style; 0 and 3 take the multi-segment one like 2.
// The two codes differ in value and sign, so a swapped or altered answer would show. When the host
// offers neither routine the answer is -1.
TEST_F(ToolEvents, ThePointStyleQueryPassesTheHostsCodeBack) {
  ServeRoutine<BnSelector::Bn_SingleSegmentStyle, SingleStyle>(host);
  ServeRoutine<BnSelector::Bn_MultiSegmentStyle, MultiStyle>(host);
  const struct {
    int16_t pathMode;
    int32_t code;
  } cases[] = {{1, 7001}, {2, -7002}, {0, -7002}, {3, -7002}};
  for (const auto& k : cases) {
    Record().fPathMode = k.pathMode;
    EXPECT_EQ(Send(kToolPointStyleQuery), k.code) << "path mode " << k.pathMode;
  }
  host.Offer(BnSelector::Bn_SingleSegmentStyle, false);
  host.Offer(BnSelector::Bn_MultiSegmentStyle, false);
  for (const int16_t pathMode : {int16_t{1}, int16_t{2}}) {
    Record().fPathMode = pathMode;
    EXPECT_EQ(Send(kToolPointStyleQuery), -1) << "path mode " << pathMode;
  }
}

TEST_F(ToolEvents, TheDrawEventDrawsTheClosingLineOfTheAreaOutline) {
  struct Case {
    int16_t pathMode;
    uint8_t area;
    int points;
    bool line;
  } const cases[] = {
      {2, 1, 2, true}, {2, 1, 3, true}, {2, 1, 1, false}, {2, 0, 3, false}, {1, 1, 3, false},
  };
  // The line needs the area on, a path mode other than 1 and at least two placed points. Each of
  // the last three rows breaks just one of these conditions.
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.pathMode << ", area " << int(k.area) << ", "
                                    << k.points << " points");
    host.Model().placed.clear();
    for (int i = 0; i < k.points; ++i) {
      // The points are (3, 0), (4, 4), (5, 8). Point 0 is away from the origin, so a line drawn
      // from an unfetched, zeroed point would be told apart from the right one.
      Place(3 + i, 4 * i);
    }
    MoveTo(-5, 6);
    Record().fPathMode = k.pathMode;
    Record().fCalcArea = k.area;
    EXPECT_EQ(Send(kToolDrawFeedback), 0);
    EXPECT_EQ(host.Model().pathFeedback, 2);
    const std::vector<FeedbackLine>& lines = host.Model().feedback;
    // ASSERT ends the test on a wrong count, before the first line is read from a list that may be
    // empty.
    ASSERT_EQ(lines.size(), k.line ? 1u : 0u);
    if (k.line) {
      EXPECT_EQ(
          (std::array<double, 4>{lines[0].from.x, lines[0].from.y, lines[0].to.x, lines[0].to.y}),
          (std::array<double, 4>{3, 0, -5, 6}));
    }
  }
}

TEST_F(ToolEvents, TheDrawEventIn3DLetsTheHostDrawAndDrawsNoLine) {
  // Two points, the area on and the default path mode 2 would bring a closing line in 2D, so its
  // absence here is due to the 3D mode alone.
  Record().fPlanar = 0;
  Record().fCalcArea = 1;
  Place(0, 0, 0);
  Place(1, 0, 0);
  MoveTo(1, 1, 1);
  EXPECT_EQ(Send(kToolDrawFeedback), 0);
  EXPECT_EQ(host.Model().pathFeedback, 3);
  EXPECT_TRUE(host.Model().feedback.empty());
  EXPECT_EQ(CallCount("Bn_GetToolPoint2D"), 0);
}

// A host that gives no block for the record: every event but 102 answers 0
// without calling the host.
MemHandle NoBlock(Host&, int32_t) {
  return nullptr;
}

// Initialization is left out, as these events are meant to run without a record. Disposal is
// listed twice, so a release with nothing left to release is tried repeatedly.
const int32_t kEveryAction[] = {kToolActivate,        kToolDeactivate,   kToolCursor,
                                kToolModeBarEvent,    kToolPreferences,  kToolPointPlaced,
                                kToolAction102,       kToolDrawFeedback, kToolPathFinished,
                                kToolPointStyleQuery, kToolDispose,      kToolDispose};

TEST_F(ToolEvents, WithoutABlockEveryEventDoesNothing) {
  Send(kToolDispose);
  ServeRoutine<BnSelector::Bn_NewHandle, NoBlock>(host);
  EXPECT_EQ(Send(kToolInitialize), 0);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(Calls().size(), 1u) << "no version query without a record";
  // A placed point gives the draw and point events something to work on, so that their silence
  // comes from the missing record and not from an empty path.
  Place(0, 0);
  for (const int32_t action : kEveryAction) {
    // The two values reach both mode bar groups, the path mode and the preferences.
    for (const int32_t message1 : {1, 2}) {
      const int32_t expected = action == kToolAction102 ? kNoCursorChange : 0;
      EXPECT_EQ(Send(action, message1, 1), expected) << "action " << action;
      EXPECT_TRUE(Calls().empty()) << "action " << action;
    }
  }
  EXPECT_TRUE(TakeDialogRuns().empty());
}

TEST_F(ToolEvents, AfterTheRecordIsReleasedEveryEventDoesNothing) {
  EXPECT_EQ(Send(kToolDispose), 0);
  EXPECT_EQ(CallCount("Bn_DisposeHandle"), 1);
  EXPECT_EQ(slot, nullptr);
  Place(0, 0);
  for (const int32_t action : kEveryAction) {
    const int32_t expected = action == kToolAction102 ? kNoCursorChange : 0;
    EXPECT_EQ(Send(action, 2, 1), expected) << "action " << action;
    EXPECT_TRUE(Calls().empty()) << "action " << action;
  }
  // The host saw one release of a handle it knows, and nothing else.
  EXPECT_TRUE(TakeProblems().empty());
  // With the record gone no block is left alive, so the tool held no other handle.
  EXPECT_TRUE(host.Handles().Live().empty());
}

// A host that offers nothing: no record, every event survives and answers
// its default.
TEST_F(ToolEvents, AHostOfferingNothingGetsOnlyDefaults) {
  // The fixture's record has to go while the host still offers Bn_DisposeHandle; after the loop
  // that routine is withdrawn with the rest.
  Send(kToolDispose);
  for (uint32_t selector = 0; selector < kSelectorLimit; ++selector) {
    host.Offer(selector, false);
  }
  EXPECT_EQ(Send(kToolInitialize), 0);
  EXPECT_EQ(slot, nullptr);
  for (const int32_t action : kEveryAction) {
    EXPECT_EQ(Send(action, 2, 1), action == kToolAction102 ? kNoCursorChange : 0)
        << "action " << action;
  }
}

// A host that offers its memory handles and nothing else: the record
// exists, the version stays 0 (2D, no switching), the point count reads -1.
TEST_F(ToolEvents, AHostOfferingOnlyHandlesGetsA2DToolThatMeasuresNothing) {
  Send(kToolDispose);
  for (uint32_t selector = 0; selector < kSelectorLimit; ++selector) {
    host.Offer(selector,
               selector == BnSelector::Bn_NewHandle || selector == BnSelector::Bn_DisposeHandle);
  }
  EXPECT_EQ(Send(kToolInitialize), 0);
  EXPECT_EQ(Record().fHostVersion, 0);
  const struct {
    int32_t action;
    int32_t message1;
    int32_t result;
  } events[] = {
      {kToolActivate, 0, 0},       {kToolCursor, 0, kCursor2D},   {kToolPointPlaced, 0, 0},
      {kToolDrawFeedback, 0, 0},   {kToolModeBarEvent, 2, 0},     {kToolPreferences, 0, 0},
      {kToolAction102, 0, 8},      {kToolPointStyleQuery, 0, -1}, {kToolPathFinished, 0, 0},
      {kToolCursor, 0, kCursor2D}, {kToolModeBarEvent, 1, 0},     {kToolPointStyleQuery, 0, -1},
      {kToolDeactivate, 0, 0},
  };
  // The events share one record, so their order matters. The mode bar event for group 1 stores
  // path mode 1, which sends the second style query to the other host routine; both queries answer
  // -1.
  for (const auto& e : events) {
    EXPECT_EQ(Send(e.action, e.message1, 1), e.result) << "action " << e.action;
  }
  const ToolRecord& r = Record();
  // These are the defaults apart from the version and two traces of the events: path mode 1 from
  // the mode bar event, whose message2 is 1, and one completed path. The preferences events left
  // no mark.
  EXPECT_EQ(BytesOf(r), BytesOf(ToolRecord{1, 1, 0, 1, 0, 0, 1, 1}));
}

} // namespace
