// Tests of the data bar's layouts against hostsim: the fields of the idle
// and measuring layouts in 2D and 3D for each path mode and preference, the
// order of their definition, and the events that define them.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ToolHost.h"
#include "tool/ToolEntry.h"

namespace {

// The defaulted comparison lets whole layouts be compared with one EXPECT_EQ, order included.
struct Field {
  int16_t index;
  int32_t kind;
  std::string label; // Mac Roman: 0xC6 is the increment sign
  bool operator==(const Field&) const = default;
};

// Lets a failed comparison print its fields in readable form.
std::ostream& operator<<(std::ostream& out, const Field& field) {
  return out << "{" << field.index << ", " << field.kind << ", \"" << field.label << "\"}";
}

using Layout = std::vector<Field>;

const Layout kIdle2D = {{1, 1, "X:"}, {2, 2, "Y:"}, {3, 5, "L:"}, {4, 6, "A:"}};
const Layout kIdle3D = {{1, 34, "X:"}, {2, 35, "Y:"}, {3, 36, "Z:"},
                        {4, 66, "I:"}, {5, 67, "J:"}, {6, 68, "K:"}};

// The fields 1 to 5 of every 2D measuring layout, then the rest.
Layout Measuring2D(const Layout& rest) {
  Layout layout = {
      {1, 3, "\xC6X:"}, {2, 4, "\xC6Y:"}, {3, 5, "L:"}, {4, 6, "A:"}, {5, 65, "%Slope:"}};
  // The rest must continue in rising index, but may leave a gap: without a perimeter it starts at
  // 7.
  layout.insert(layout.end(), rest.begin(), rest.end());
  return layout;
}

// The 3D measuring layout, with or without field 7.
Layout Measuring3D(bool perimeter) {
  Layout layout = {{1, 37, "\xC6X:"}, {2, 38, "\xC6Y:"}, {3, 39, "\xC6Z:"},
                   {4, 65, "L:"},     {5, 41, "Azim:"},  {6, 65, "Elev:"}};
  // Field 7 has to go in before 8 to 10 to keep the index rising. Without it the layout steps from
  // 6 to 8.
  if (perimeter) {
    layout.push_back({7, 65, "3DPerimeter:"});
  }
  layout.insert(layout.end(), {{8, 69, "\xC6I:"}, {9, 70, "\xC6J:"}, {10, 71, "\xC6K:"}});
  return layout;
}

class DataBar : public ToolHost {
protected:
  // A bar that is defined but not shown gives an empty layout, so a missing show call fails the
  // comparison as surely as a wrong field does.
  Layout Shown() const {
    Layout layout;
    if (!host.Model().bar.Shown()) {
      return layout;
    }
    for (const auto& [index, field] : host.Model().bar.Fields()) {
      layout.push_back({index, field.kind, field.label});
    }
    return layout;
  }
};

// In 2D the unit label moves: it takes field 7, or field 8 when the area occupies 7. Perimeter and
// area appear in path mode 2 alone, and path modes 0 and 3 get no unit either. In 3D only the
// perimeter matters, again in path mode 2 alone.
TEST_F(DataBar, TheMeasuringLayoutFollowsTheModePathModeAndPreferences) {
  struct Case {
    const char* name;
    uint8_t planar;
    int16_t pathMode;
    uint8_t metric, perimeter, area;
    Layout layout;
  } const cases[] = {
      {"2D single, metric", 1, 1, 1, 0, 0, Measuring2D({{7, 65, "cm:"}})},
      {"2D single, everything on", 1, 1, 0, 1, 1, Measuring2D({{7, 65, "inches:"}})},
      {"2D multi, perimeter and area, inches", 1, 2, 0, 1, 1,
       Measuring2D({{6, 65, "Perimeter:"}, {7, 65, "Area:"}, {8, 65, "inches:"}})},
      {"2D multi, nothing on", 1, 2, 1, 0, 0, Measuring2D({{7, 65, "cm:"}})},
      {"2D multi, perimeter", 1, 2, 1, 1, 0, Measuring2D({{6, 65, "Perimeter:"}, {7, 65, "cm:"}})},
      {"2D multi, area", 1, 2, 1, 0, 1, Measuring2D({{7, 65, "Area:"}, {8, 65, "cm:"}})},
      {"2D path mode 3", 1, 3, 1, 1, 1, Measuring2D({})},
      {"2D path mode 0", 1, 0, 1, 1, 1, Measuring2D({})},
      {"3D single", 0, 1, 1, 1, 1, Measuring3D(false)},
      {"3D multi, perimeter", 0, 2, 1, 1, 0, Measuring3D(true)},
      {"3D multi, no perimeter", 0, 2, 1, 0, 1, Measuring3D(false)},
      {"3D path mode 3", 0, 3, 1, 1, 1, Measuring3D(false)},
  };
  // One placed point serves all the cases, as each event below defines the layout anew from the
  // record.
  Place(0, 0);
  for (const Case& k : cases) {
    SetRecord(k.planar, k.pathMode, k.metric, k.perimeter, k.area);
    Send(kToolPointPlaced);
    EXPECT_EQ(Shown(), k.layout) << k.name;
  }
}

TEST_F(DataBar, TheIdleLayoutDependsOnTheModeAlone) {
  for (const ViewKind view : {ViewKind::kPlan, ViewKind::kOblique}) {
    host.Model().SetView(view);
    for (const int16_t pathMode : {int16_t{1}, int16_t{2}, int16_t{3}}) {
      for (const uint8_t on : {0, 1}) {
        // The record says 2D even under the oblique view, so getting kIdle3D there proves that
        // activation goes by the view and not by the mode left in the record.
        SetRecord(1, pathMode, on, on, on);
        Send(kToolActivate);
        EXPECT_EQ(Shown(), view == ViewKind::kPlan ? kIdle2D : kIdle3D)
            << "path mode " << pathMode << ", preferences " << int(on);
      }
    }
  }
}

TEST_F(DataBar, ALayoutIsClearedThenDefinedInRisingIndexThenShown) {
  // Turning on the area gives the longest 2D layout, fields 1 to 8; the other settings are the
  // fixture's own.
  Record().fCalcArea = 1;
  Place(0, 0);
  Send(kToolPointPlaced);
  std::vector<std::string> bar;
  // Other host calls of the event are dropped, so this pins the order among the bar's calls and
  // not what happens between them. The call log spells the increment sign in UTF-8, whereas the
  // fields read by Shown hold it as the byte 0xC6.
  for (const std::string& call : Calls()) {
    if (call.rfind("Bn_ClearDataBar", 0) == 0 || call.rfind("Bn_DefineDataField", 0) == 0 ||
        call.rfind("Bn_ShowDataBar", 0) == 0) {
      bar.push_back(call);
    }
  }
  EXPECT_EQ(bar, (std::vector<std::string>{
                     "Bn_ClearDataBar()",
                     "Bn_DefineDataField(1, 3, \"∆X:\")",
                     "Bn_DefineDataField(2, 4, \"∆Y:\")",
                     "Bn_DefineDataField(3, 5, \"L:\")",
                     "Bn_DefineDataField(4, 6, \"A:\")",
                     "Bn_DefineDataField(5, 65, \"%Slope:\")",
                     "Bn_DefineDataField(6, 65, \"Perimeter:\")",
                     "Bn_DefineDataField(7, 65, \"Area:\")",
                     "Bn_DefineDataField(8, 65, \"cm:\")",
                     "Bn_ShowDataBar(0)",
                 }));
}

// Two settings are changed while a measuring layout is up. Each must reach the record at once but
// leave the bar alone until the next placed point.
TEST_F(DataBar, ChangesOfPathModeAndPreferencesShowAtTheNextDefinition) {
  Send(kToolActivate);
  Place(0, 0);
  Send(kToolPointPlaced);
  // A copy, so later changes of the bar can't alter what it is compared with.
  const Layout multi = Shown();
  EXPECT_EQ(Send(kToolModeBarEvent, 1, 1), 0);
  EXPECT_EQ(Shown(), multi);
  // The answers are queued before the event, because the dialog runs inside it. They clear check
  // box 4, which turns metric off, and then confirm.
  host.QueueAnswers({{DialogAnswer::Kind::kCheck, 0, 4, false}, {DialogAnswer::Kind::kOk, 0}});
  EXPECT_EQ(Send(kToolPreferences), 0);
  EXPECT_EQ(Record().fUseMetric, 0);
  EXPECT_EQ(Shown(), multi);

  Place(10, 0);
  Send(kToolPointPlaced);
  // Both changes show together: the perimeter is gone with the single-segment mode, and the unit
  // reads inches.
  EXPECT_EQ(Shown(), Measuring2D({{7, 65, "inches:"}}));
}

TEST_F(DataBar, OnlyTheFirstCursorEventAfterAFinishedPathBringsBackTheIdleLayout) {
  Send(kToolActivate);
  Place(0, 0);
  Send(kToolPointPlaced);
  const Layout measuring = Shown();
  Send(kToolPathFinished);
  // A draw event must not use up the pending reset; the layout with the final measurements stays
  // up until the cursor event.
  Send(kToolDrawFeedback);
  EXPECT_EQ(Shown(), measuring);
  Send(kToolCursor);
  EXPECT_EQ(Shown(), kIdle2D);

  // Deactivation cancels the pending reset.
  Place(0, 0);
  Send(kToolPointPlaced);
  Send(kToolPathFinished);
  Send(kToolDeactivate);
  Send(kToolCursor);
  // The count covers the last event alone; earlier events in this test did clear the bar.
  EXPECT_EQ(CallCount("Bn_ClearDataBar"), 0);
}

} // namespace
