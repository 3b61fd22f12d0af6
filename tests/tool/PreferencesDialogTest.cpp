// Tests of the preferences dialog against hostsim: the dialog as the user
// sees it, OK and Cancel, the edit copy, and the callback's answers to the
// events a host may send.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ToolHost.h"
#include "hostsim/model/RoutineThunk.h"
#include "tool/ToolEntry.h"

namespace {

// A record whose bytes 3 to 11 are all different from the defaults.
const ToolRecord kRecord{0, 1, 0, 0, 1, 77, -3, 0x12345678};

// A host whose Bn_RunDialog sends the setup event, then the events below,
// and answers gResult. null sends a null pointer for the item or the value.
struct DialogEvent {
  int32_t item;
  int32_t value;
  bool nullItem = false;
  bool nullValue = false;
};
std::vector<DialogEvent> gEvents;
int32_t gResult = 1;
// What the callback was given: the edit copy's bytes at the setup event.
RecordBytes gCopyAtSetup{};
const void* gEnv = nullptr;

int32_t ScriptedRunDialog(Host&, int32_t dialog, DialogEventProc proc, void* env) {
  gEnv = env;
  std::memcpy(gCopyAtSetup.data(), env, gCopyAtSetup.size());
  int32_t setup = -2605;
  int32_t zero = 0;
  proc(dialog, &setup, &zero, env);
  for (DialogEvent event : gEvents) {
    proc(dialog, event.nullItem ? nullptr : &event.item, event.nullValue ? nullptr : &event.value,
         env);
  }
  return gResult;
}

int8_t NotPrepared(Host&, int32_t) {
  return 0;
}

class PreferencesDialog : public ToolHost {
protected:
  void SetUp() override {
    ToolHost::SetUp();
    Record() = kRecord;
    gEvents.clear();
    gResult = 1;
  }

  // Runs the dialog with the session-style answers (hostsim's own dialog).
  DialogRun RunWith(std::vector<DialogAnswer> answers) {
    host.QueueAnswers(std::move(answers));
    EXPECT_EQ(Send(kToolPreferences), 0);
    std::vector<DialogRun> runs = TakeDialogRuns();
    EXPECT_EQ(runs.size(), 1u);
    return runs.empty() ? DialogRun{Dialog(0, "", "", ""), {}, 0} : runs[0];
  }

  // The record with bytes 0 to 2 replaced.
  static RecordBytes With(uint8_t metric, uint8_t perimeter, uint8_t area) {
    RecordBytes bytes = BytesOf(kRecord);
    bytes[0] = metric;
    bytes[1] = perimeter;
    bytes[2] = area;
    return bytes;
  }
};

DialogAnswer Check(int32_t item, bool on) {
  return {DialogAnswer::Kind::kCheck, 0, item, on};
}
const DialogAnswer kOk{DialogAnswer::Kind::kOk, 0};
const DialogAnswer kCancel{DialogAnswer::Kind::kCancel, 0};

// As shown after the setup event: the boxes hold the record's values, in
// one column (4, then 5 below it, then 6), the buttons not placed.
TEST_F(PreferencesDialog, TheDialogShowsThePreferencesOfTheRecord) {
  const DialogRun run = RunWith({kCancel});
  const Dialog& d = run.shown;
  EXPECT_EQ(d.Title(), "Preferences");
  struct Item {
    int32_t id;
    DialogItemKind kind;
    bool checked;
  } const items[] = {
      {1, DialogItemKind::kDefaultButton, false}, {2, DialogItemKind::kCancelButton, false},
      {4, DialogItemKind::kCheckBox, false},      {5, DialogItemKind::kCheckBox, true},
      {6, DialogItemKind::kCheckBox, false},
  };
  ASSERT_EQ(d.Items().size(), std::size(items));
  for (size_t i = 0; i < std::size(items); ++i) {
    const DialogItem& shown = d.Items()[i];
    EXPECT_EQ(shown.id, items[i].id);
    EXPECT_EQ(shown.kind, items[i].kind) << "item " << shown.id;
    EXPECT_EQ(shown.checked, items[i].checked) << "item " << shown.id;
    EXPECT_EQ(shown.dx, 0);
    EXPECT_EQ(shown.dy, 0);
  }
  const auto rows = d.Rows();
  ASSERT_EQ(rows.size(), 4u);
  for (int row = 0; row < 3; ++row) {
    ASSERT_EQ(rows[row].size(), 1u);
    EXPECT_EQ(rows[row][0]->id, 4 + row);
  }
  EXPECT_EQ(rows[3].size(), 2u);
  EXPECT_EQ(run.result, 2);
}

// The trace line of a help text set for an item of dialog 1.
std::string HelpText(int item, const std::string& text) {
  return "Bn_SetItemHelpText(1, " + std::to_string(item) + ", \"" + text + "\")";
}

// The texts byte for byte, in the order of the items.
TEST_F(PreferencesDialog, IsBuiltInTheOrderOfItsItemsThenRunOnTheRecordsValues) {
  RunWith({kCancel});
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{
                "Bn_CreateDialog(\"Preferences\", 1, \"OK\", \"Cancel\") = 1",
                "Bn_AddCheckBox(1, 4, \"Use metric units\")",
                "Bn_AddCheckBox(1, 5, \"Calculate Perimeter\")",
                "Bn_AddCheckBox(1, 6, \"Calculate Area\")",
                "Bn_SetFirstLayoutItem(1, 4) = 1",
                "Bn_PlaceItemBelow(1, 4, 5, 0, 0) = 1",
                "Bn_PlaceItemBelow(1, 5, 6, 0, 0) = 1",
                HelpText(1, "Accept dialog settings."),
                HelpText(2, "Cancels operation without changes."),
                HelpText(4, "Mark this box to show print size in cm, clear the box to use inches."),
                HelpText(5, "Mark this box to calculate the lenght of the drawn path."),
                HelpText(6, "Mark this box to calculate the area of the drawn path."),
                "Bn_PrepareDialog(1) = 1",
                "Bn_RunDialog(1, callback, ptr) = 2",
                "Bn_SetCheckBox(1, 4, 0)",
                "Bn_SetCheckBox(1, 5, 1)",
                "Bn_SetCheckBox(1, 6, 0)",
            }));
}

TEST_F(PreferencesDialog, OkStoresTheLastStateOfEachBoxAndKeepsTheOtherBytes) {
  RunWith({Check(6, true), Check(6, false), Check(6, true), Check(4, true), Check(4, false),
           Check(4, true), Check(5, false), kOk});
  EXPECT_EQ(BytesOf(Record()), With(1, 0, 1));
}

TEST_F(PreferencesDialog, CancelStoresNothing) {
  for (const std::vector<DialogAnswer>& answers :
       {std::vector<DialogAnswer>{Check(4, true), Check(5, false), Check(6, true), kCancel},
        std::vector<DialogAnswer>{Check(6, true)}}) {
    const DialogRun run = RunWith(answers);
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(BytesOf(Record()), BytesOf(kRecord));
  }
}

TEST_F(PreferencesDialog, TheSetupEventShowsTheRecordAsItIsWhenOpened) {
  RunWith({Check(4, true), Check(6, true), kOk});
  const DialogRun again = RunWith({kCancel});
  EXPECT_TRUE(again.shown.Items()[2].checked);
  EXPECT_TRUE(again.shown.Items()[3].checked);
  EXPECT_TRUE(again.shown.Items()[4].checked);
  Record().fCalcPerimeter = 0;
  const DialogRun third = RunWith({kCancel});
  EXPECT_FALSE(third.shown.Items()[3].checked);
}

TEST_F(PreferencesDialog, ACheckBoxEventStoresWhetherItsValueIsNonZero) {
  ServeRoutine<BnSelector::Bn_RunDialog, ScriptedRunDialog>(host);
  const struct {
    int32_t value;
    uint8_t stored;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 1}, {0x100, 1}, {INT32_MIN, 1}};
  for (const auto& k : cases) {
    for (const int32_t item : {4, 5, 6}) {
      Record() = kRecord;
      gEvents = {{item, k.value}};
      Send(kToolPreferences);
      RecordBytes expected = BytesOf(kRecord);
      expected[item - 4] = k.stored;
      EXPECT_EQ(BytesOf(Record()), expected) << "item " << item << ", value " << k.value;
    }
  }
}

TEST_F(PreferencesDialog, EventsOfOtherItemsChangeNothing) {
  ServeRoutine<BnSelector::Bn_RunDialog, ScriptedRunDialog>(host);
  for (const int32_t item : {1, 2, 3, 7, 0, -1, -2604, -2606}) {
    gEvents = {{item, 1}, {item, 0}};
    Send(kToolPreferences);
    EXPECT_EQ(BytesOf(Record()), BytesOf(kRecord)) << "item " << item;
  }
}

TEST_F(PreferencesDialog, ResultsOtherThanOkChangeNothing) {
  ServeRoutine<BnSelector::Bn_RunDialog, ScriptedRunDialog>(host);
  for (const int32_t result : {0, 2, 3, -1}) {
    gEvents = {{4, 1}, {5, 0}, {6, 1}};
    gResult = result;
    Send(kToolPreferences);
    EXPECT_EQ(BytesOf(Record()), BytesOf(kRecord)) << "result " << result;
  }
}

TEST_F(PreferencesDialog, TheCallbackEditsACopyOfTheWholeRecord) {
  ServeRoutine<BnSelector::Bn_RunDialog, ScriptedRunDialog>(host);
  gEvents = {{6, 1}};
  Send(kToolPreferences);
  EXPECT_EQ(gCopyAtSetup, BytesOf(kRecord));
  EXPECT_NE(gEnv, static_cast<const void*>(&Record()));
  EXPECT_EQ(BytesOf(Record()), With(0, 1, 1));
}

// Null pointers from the host: an event without an item is ignored, a check
// box event without a value clears the box.
TEST_F(PreferencesDialog, NullPointersFromTheHostAreSafe) {
  ServeRoutine<BnSelector::Bn_RunDialog, ScriptedRunDialog>(host);
  Record().fUseMetric = 1;
  gEvents = {{6, 1, true, false}, {4, 1, false, true}, {5, 1, true, true}};
  Send(kToolPreferences);
  EXPECT_EQ(BytesOf(Record()), With(0, 1, 0));
}

TEST_F(PreferencesDialog, WhenTheDialogCannotBePreparedNothingRuns) {
  ServeRoutine<BnSelector::Bn_PrepareDialog, NotPrepared>(host);
  host.QueueAnswers({Check(6, true), kOk});
  EXPECT_EQ(Send(kToolPreferences), 0);
  EXPECT_EQ(CallCount("Bn_RunDialog"), 0);
  EXPECT_EQ(BytesOf(Record()), BytesOf(kRecord));
  EXPECT_EQ(host.TakePendingAnswers().size(), 2u);
}

} // namespace
