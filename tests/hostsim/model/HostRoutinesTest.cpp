// Tests of the host routines hostsim offers, called in-process through the
// glue as a plug-in calls them.
#include "hostsim/model/HostRoutines.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "host/BnGlue.h"
#include "host/BnKludgeRecords.h"
#include "hostsim/model/RoutineNames.h"

namespace {

// A Pascal string from a C string.
struct P {
  // One length byte followed by room for 255 characters, the most that such a length can count.
  unsigned char bytes[256];
  explicit P(const char* text) {
    // The cast keeps the low eight bits of the length, so the text must have at most 255 bytes;
    // 256 would give a length of 0.
    bytes[0] = static_cast<unsigned char>(std::strlen(text));
    // Copies as many bytes as the length byte says and no terminating zero. The bytes after them
    // stay uninitialised, so a reader must go by the length.
    std::memcpy(bytes + 1, text, bytes[0]);
  }
  // The pointer lasts as long as the object. A temporary P written as an argument lives until the
  // end of the whole call expression, which is long enough for the routine to read it.
  operator const unsigned char*() const { return bytes; }
};

class HostRoutines : public ::testing::Test {
protected:
  HostRoutines() { gCBP = host.Entry(); }
  // Clears the global before host is destroyed, since the destructor body runs ahead of the
  // members' destructors.
  ~HostRoutines() override { gCBP = nullptr; }

  // The kinds of the notes taken so far.
  std::vector<HostNote::Kind> NoteKinds() {
    // Taking the notes empties the list, so a test can call this after several steps and see just
    // what was noted since the last time.
    std::vector<HostNote::Kind> kinds;
    for (const HostNote& note : host.TakeNotes()) {
      kinds.push_back(note.kind);
    }
    return kinds;
  }

  Host host;
};

using Kinds = std::vector<HostNote::Kind>;
constexpr HostNote::Kind kProblem = HostNote::Kind::kProblem;
constexpr HostNote::Kind kBreach = HostNote::Kind::kBreach;

TEST_F(HostRoutines, ARoutineMarkedMissingGivesTheGluesDefaultUntilOfferedAgain) {
  // One placed point makes the host's true answer 1, which cannot be mistaken for the -1 that the
  // glue gives when the routine is missing.
  host.Model().placed = {WorldPoint3(1, 2, 3)};
  EXPECT_EQ(Bn_ToolPointCount(gCBP), 1);
  // The name is looked up without its prefix. Dereferencing the result relies on the name being
  // known.
  host.Offer(*FindRoutine("ToolPointCount"), false);
  EXPECT_FALSE(host.Offers(BnSelector::Bn_ToolPointCount));
  EXPECT_EQ(Bn_ToolPointCount(gCBP), -1);
  host.Offer(BnSelector::Bn_ToolPointCount, true);
  EXPECT_EQ(Bn_ToolPointCount(gCBP), 1);
}

TEST_F(HostRoutines, EveryRoutineCanBeMissing) {
  for (const uint32_t selector : AllSelectors()) {
    host.Offer(selector, false);
  }
  // With nothing offered these answers come from the glue: a null pointer, 0.0 or 0, depending on
  // the return type.
  EXPECT_EQ(Bn_NewHandle(gCBP, 4), nullptr);
  EXPECT_EQ(Bn_AreaUnitLength(gCBP), 0.0);
  EXPECT_EQ(Bn_RunDialog(gCBP, 1, nullptr, nullptr), 0);
  EXPECT_EQ(Bn_Kludge(gCBP, kKludgeDebugPrint, const_cast<char*>("x"), nullptr), 0);
  // A missing routine is a state the tests set up on purpose, so calling one leaves no note.
  EXPECT_TRUE(host.TakeNotes().empty());
}

TEST_F(HostRoutines, SelectorsBeyondTheTableAreNeverOffered) {
  EXPECT_EQ(BnLookUp(gCBP, 4), nullptr);
  EXPECT_EQ(BnLookUp(gCBP, 5000), nullptr);
  // Offering a selector that has no routine must have no effect, so Offers still answers false
  // afterwards.
  host.Offer(5000, true);
  EXPECT_FALSE(host.Offers(5000));
}

#if defined(__i386__)
// On the 32-bit targets an 8- or 16-bit argument travels in a 32-bit stack
// slot whose upper bits the host must ignore.
TEST_F(HostRoutines, NarrowArgumentsReadOnlyTheLowBitsOfTheirSlot) {
  using RawButton = void(BN_CDECL*)(int32_t);
  // Casting to a signature with a 32-bit parameter lets the test fill the whole slot. The low 16
  // bits of 0x0001FFFF are 0xFFFF, which is -1 as int16_t; reading the full slot would give
  // 131071.
  reinterpret_cast<RawButton>(BnLookUp(gCBP, BnSelector::Bn_AddModeButton))(0x0001FFFF);
  using RawCheckBox = void(BN_CDECL*)(int32_t, int32_t, int32_t);
  Dialog& dialog = host.CreateDialog("D", "OK", "Cancel");
  dialog.AddCheckBox(4, "Box");
  // The low byte of 0x100 is 0, so the box must stay unchecked. A host that tested the whole slot
  // for non-zero would check it.
  reinterpret_cast<RawCheckBox>(BnLookUp(gCBP, BnSelector::Bn_SetCheckBox))(dialog.Id(), 4, 0x100);
  // An ASSERT ends the test here if the bar is empty, before the next line indexes it.
  ASSERT_EQ(host.Model().modeBar.size(), 1u);
  EXPECT_EQ(host.Model().modeBar[0].icons[0], -1);
  EXPECT_FALSE(dialog.Find(4)->checked);
}
#endif

TEST_F(HostRoutines, VersionAndSettings) {
  host.Model().version = 11;
  uint8_t major = 0;
  // The value -5 is a marker: it is still there after the call, which shows that the routine
  // leaves this output unwritten.
  int32_t scratch = -5;
  Bn_GetHostVersion(gCBP, &scratch, &major, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(major, 11);
  EXPECT_EQ(scratch, -5);
  // The 9s after the first byte would show up in the stored value if the setting were read as
  // anything wider than one byte.
  const uint8_t flag[4] = {1, 9, 9, 9};
  EXPECT_EQ(Bn_SetHostSetting(gCBP, 409, flag), 1);
  EXPECT_EQ(host.Model().settings.at(409), 1);
  EXPECT_EQ(Bn_SetHostSetting(gCBP, 409, nullptr), 0);
  // One breach, from the null data. The null outputs passed to Bn_GetHostVersion above therefore
  // caused no note.
  EXPECT_EQ(NoteKinds(), Kinds{kBreach});
}

TEST_F(HostRoutines, PointsOfThePath) {
  host.Model().placed = {WorldPoint3(1, 2, 3), WorldPoint3(4, 5, 6)};
  host.Model().cursor = WorldPoint3(7, 8, 9);
  WorldPoint p(0, 0);
  WorldPoint3 q(0, 0, 0);
  // Indices start at 0, so 1 is the second point (4, 5, 6), and the 2D call drops its z.
  EXPECT_EQ(Bn_GetToolPoint2D(gCBP, 1, &p), 1);
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 5);
  EXPECT_EQ(Bn_GetToolPoint3D(gCBP, 0, &q), 1);
  EXPECT_EQ(q.z, 3);
  EXPECT_EQ(Bn_GetCurrentPoint3D(gCBP, &q), 1);
  EXPECT_EQ(q.x, 7);
  EXPECT_EQ(Bn_GetCurrentPoint2D(gCBP, &p), 1);
  EXPECT_EQ(p.y, 8);
  EXPECT_TRUE(host.TakeNotes().empty());
  // Outside 0 to count - 1 nothing is written.
  p = WorldPoint(-1, -1);
  // Two points are placed, so 2 is one past the last index and -1 is one below the first. Both
  // calls return 0 and leave p at its marker of -1.
  EXPECT_EQ(Bn_GetToolPoint2D(gCBP, 2, &p), 0);
  EXPECT_EQ(Bn_GetToolPoint2D(gCBP, -1, &p), 0);
  EXPECT_EQ(p.x, -1);
  // This also empties the list, so the next check sees just the breach from the null output.
  EXPECT_EQ(NoteKinds(), (Kinds{kProblem, kProblem}));
  EXPECT_EQ(Bn_GetCurrentPoint2D(gCBP, nullptr), 0);
  EXPECT_EQ(NoteKinds(), Kinds{kBreach});
  EXPECT_EQ(Bn_SingleSegmentStyle(gCBP), kSingleSegmentStyle);
  EXPECT_EQ(Bn_MultiSegmentStyle(gCBP), kMultiSegmentStyle);
}

TEST_F(HostRoutines, InputFlags) {
  host.Model().inputFlags[1] = 1;
  // 7 is neither 0 nor 1, so a flag that the routine did not write would be noticed.
  BnBool first = 7, second = 7, third = 7;
  Bn_GetInputState(gCBP, &first, &second, &third);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 0);
  // Null outputs are allowed here: the routine skips them and makes no note, unlike the point
  // routines, which count a null output as a breach.
  Bn_GetInputState(gCBP, nullptr, &second, nullptr);
  EXPECT_TRUE(host.TakeNotes().empty());
}

TEST_F(HostRoutines, PrintedSizeAndAreaUnit) {
  struct Case {
    const char* unit;
    double scale;
    double length;
    double inches;
  };
  // Inches are the length in its unit, divided by the scale, over 25.4 mm. For example 2540 mm at
  // 1:50 is 50.8 mm on paper, which is 2 inches; 1 ft at 1:12 is 1 inch.
  const Case cases[] = {{"mm", 1, 25.4, 1},
                        {"mm", 50, 2540, 2},
                        {"in", 1, 3, 3},
                        {"ft", 12, 1, 1},
                        {"m", 100, 2.54, 1}};
  for (const Case& c : cases) {
    host.Model().unit = FindLengthUnit(c.unit);
    host.Model().scale = c.scale;
    EXPECT_NEAR(LengthToPageInches(gCBP, c.length), c.inches, 1e-12) << c.unit << " 1:" << c.scale;
    EXPECT_NEAR(LengthToPageInchesAlt(gCBP, c.length), c.inches, 1e-12);
  }
  host.Model().unit = FindLengthUnit("mm");
  EXPECT_EQ(Bn_AreaUnitLength(gCBP), 1.0);
  // The answer is the length of the area unit measured in the drawing's unit: 1 cm is 10 when
  // drawing in mm and 0.01 when drawing in m.
  host.Model().areaUnit = AreaUnit{FindLengthUnit("cm"), std::nullopt};
  EXPECT_EQ(Bn_AreaUnitLength(gCBP), 10.0);
  host.Model().unit = FindLengthUnit("m");
  EXPECT_EQ(Bn_AreaUnitLength(gCBP), 0.01);
  // A number given in place of a unit is passed on as it is, even when negative or not a number.
  host.Model().areaUnit = AreaUnit{nullptr, -3.0};
  EXPECT_EQ(Bn_AreaUnitLength(gCBP), -3.0);
  host.Model().areaUnit = AreaUnit{nullptr, std::nan("")};
  // NaN compares unequal to everything, itself included, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(Bn_AreaUnitLength(gCBP)));
}

TEST_F(HostRoutines, TheObjectChainHoldsTheViewObject) {
  EXPECT_EQ(Bn_FirstObject(gCBP), kViewObject);
  EXPECT_EQ(Bn_GetObjectType(gCBP, kViewObject), kViewObjectType);
  // The view object is alone in the chain, and 0 marks the chain's end.
  EXPECT_EQ(Bn_NextObject(gCBP, kViewObject), 0);
  // The nine values go in row by row: row0 becomes (0, 1, 0) and row1 (-1, 0, 0), a quarter turn
  // about z. Its entries off the diagonal differ in sign, so a transposed copy would fail.
  const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  host.Model().SetViewMatrix(rows);
  WorldTransform m;
  Bn_GetObjectMatrix(gCBP, kViewObject, &m);
  EXPECT_EQ(m.row0.y, 1);
  EXPECT_EQ(m.row1.x, -1);
  EXPECT_EQ(m.row3.z, 0);
  EXPECT_TRUE(host.TakeNotes().empty());
  // Without a view the chain is empty and kViewObject names nothing, so its type is 0. The two
  // calls below leave a single problem between them.
  host.Model().SetView(ViewKind::kNone);
  EXPECT_EQ(Bn_FirstObject(gCBP), 0);
  EXPECT_EQ(Bn_GetObjectType(gCBP, kViewObject), 0);
  EXPECT_EQ(NoteKinds(), Kinds{kProblem});
}

TEST_F(HostRoutines, TheObliqueViewIsNotAxisAligned) {
  host.Model().SetView(ViewKind::kOblique);
  WorldTransform m;
  Bn_GetObjectMatrix(gCBP, kViewObject, &m);
  for (const WorldPoint3& row : {m.row0, m.row1, m.row2}) {
    EXPECT_NEAR(row.Length(), 1.0, 1e-15);
    // For a row of length 1 the absolute values add up to 1 when it lies along an axis and to more
    // when it does not; (0.6, 0.8, 0), say, gives 1.4. The comparison is exact on purpose, since
    // an axis-aligned row gives exactly 1.0.
    EXPECT_NE((std::fabs(row.x) + std::fabs(row.y)) + std::fabs(row.z), 1.0);
  }
}

TEST_F(HostRoutines, PromptsModeBarAndStrings) {
  unsigned char buffer[256];
  Bn_GetIndexedString(gCBP, 11002, 4, buffer, 1);
  // The first byte is the length, so this asks for a string that is there and not empty before it
  // is shown as the prompt.
  ASSERT_GT(buffer[0], 0);
  Bn_ShowToolMessage(gCBP, buffer);
  EXPECT_EQ(*host.Model().prompt, std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]));
  Bn_GetIndexedString(gCBP, 11002, 3, buffer, 1);
  // Fetching string 3 overwrites the buffer but must not change the prompt, which the host
  // therefore holds as a copy of string 4.
  EXPECT_NE(*host.Model().prompt, std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]));
  // A string that does not exist still writes the buffer, as an empty Pascal string, so the caller
  // does not go on with the text left there by the previous fetch.
  Bn_GetIndexedString(gCBP, 11002, 9, buffer, 1);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(NoteKinds(), Kinds{kProblem});

  // The group has two buttons with the second selected. The zeros after the two icons fill
  // parameters that stay unused, and the recorded group holds two icons, not six.
  Bn_AddModeRadioGroup(gCBP, 2, 2, 11002, 11003, 0, 0, 0, 0);
  Bn_AddModeButton(gCBP, 11001);
  const auto& bar = host.Model().modeBar;
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_TRUE(bar[0].radio);
  EXPECT_EQ(bar[0].selected, 2);
  EXPECT_EQ(bar[0].icons, (std::vector<int16_t>{11002, 11003}));
  EXPECT_FALSE(bar[1].radio);
  EXPECT_EQ(bar[1].icons, std::vector<int16_t>{11001});
}

TEST_F(HostRoutines, StringComparisonModes) {
  // Mode 1 compares exactly and mode 2 ignores case, as the same pair shows on the next line.
  EXPECT_FALSE(Bn_EqualStrings(gCBP, "Abc", "aBC", 1));
  EXPECT_TRUE(Bn_EqualStrings(gCBP, "Abc", "aBC", 2));
  EXPECT_TRUE(Bn_EqualStrings(gCBP, "abc", "abc", 1));
  EXPECT_FALSE(Bn_EqualStrings(gCBP, "abc", "abcd", 2));
  EXPECT_EQ(Bn_CompareStrings(gCBP, "abc", "abd", 1), -1);
  // In mode 1 the byte values decide: 'b' is 98 and 'B' is 66, so the lower-case letter comes
  // after.
  EXPECT_EQ(Bn_CompareStrings(gCBP, "b", "B", 1), 1);
  EXPECT_EQ(Bn_CompareStrings(gCBP, "b", "B", 2), 0);
  // 0xE9 is 233 as an unsigned byte but -23 as a signed one, which would put it before 'z' at 122.
  EXPECT_EQ(Bn_CompareStrings(gCBP, "\xE9", "z", 1), 1); // bytes compare unsigned
  EXPECT_EQ(Bn_CompareStrings(gCBP, "", "a", 2), -1);
  EXPECT_TRUE(host.TakeNotes().empty());
  // An unknown mode is a problem and answers false even for equal strings. The null string on the
  // next line is a breach and answers 0, the same value as for equal strings.
  EXPECT_FALSE(Bn_EqualStrings(gCBP, "a", "a", 3));
  EXPECT_EQ(Bn_CompareStrings(gCBP, nullptr, "a", 1), 0);
  EXPECT_EQ(NoteKinds(), (Kinds{kProblem, kBreach}));
}

TEST_F(HostRoutines, HandlesAndTheirMisuse) {
  const MemHandle h = Bn_NewHandle(gCBP, 12);
  ASSERT_NE(h, nullptr);
  int32_t size = 0;
  Bn_HandleSize(gCBP, h, &size);
  EXPECT_EQ(size, 12);
  LockHandle(gCBP, h);
  UnlockHandle(gCBP, h);
  EXPECT_TRUE(host.TakeNotes().empty());
  // The lock above is already balanced, so this extra unlock is the first of the four problems.
  // The others are the second disposal of h, the handle the host did not make, and the negative
  // size. The first disposal is correct and adds nothing.
  UnlockHandle(gCBP, h);
  Bn_DisposeHandle(gCBP, h);
  Bn_DisposeHandle(gCBP, h);
  void* master = nullptr;
  Bn_DisposeHandle(gCBP, &master);
  EXPECT_EQ(Bn_NewHandle(gCBP, -4), nullptr);
  EXPECT_EQ(NoteKinds(), (Kinds{kProblem, kProblem, kProblem, kProblem}));
}

TEST_F(HostRoutines, DebugChecksJudgeNullPointersAndForeignHandles) {
  const MemHandle h = Bn_NewHandle(gCBP, 4);
  // The address of a local variable has the shape of a handle, a pointer to a pointer, but the
  // host did not hand it out, so the handle check must reject it.
  void* master = nullptr;
  struct Case {
    int16_t code;
    const void* pointer;
    // 0 means that the pointer or handle passed the check, 1 that it failed.
    int32_t verdict;
  };
  const char text[] = "abc";
  const Case cases[] = {
      {kKludgeDebugCheckPointer, text, 0},   {kKludgeDebugCheckPointer, nullptr, 1},
      {kKludgeDebugCheckHandle, h, 0},       {kKludgeDebugCheckHandle, &master, 1},
      {kKludgeDebugCheckHandle, nullptr, 1},
  };
  for (const Case& c : cases) {
    TDebugCheckRecord check{};
    check.pointer = c.pointer;
    // Starting from -1 shows that the request writes its verdict. The return value of 1 is
    // separate: it says that the request was answered, also when the verdict is a failure.
    int32_t verdict = -1;
    EXPECT_EQ(Bn_Kludge(gCBP, c.code, &check, &verdict), 1);
    EXPECT_EQ(verdict, c.verdict) << c.code;
  }
  for (const int16_t code : {kKludgeDebugCheckCString, kKludgeDebugCheckPString}) {
    TDebugStringCheckRecord check{};
    int32_t verdict = -1;
    check.string = nullptr;
    EXPECT_EQ(Bn_Kludge(gCBP, code, &check, &verdict), 1);
    EXPECT_EQ(verdict, 1);
    check.string = text;
    EXPECT_EQ(Bn_Kludge(gCBP, code, &check, &verdict), 1);
    EXPECT_EQ(verdict, 0);
  }
  // Here the return value is 0, where the checks above return 1.
  EXPECT_EQ(Bn_Kludge(gCBP, 2006, nullptr, nullptr), 0);
  Bn_DisposeHandle(gCBP, h);
}

TEST_F(HostRoutines, DebugMessagesCarryTheirOwner) {
  // The owner set here stays in force for the later print, whose note begins with "[Strings]". A
  // message record brings its own owner, which takes precedence for that message.
  Bn_Kludge(gCBP, kKludgeDebugOwner, const_cast<char*>("Strings"), nullptr);
  Bn_Kludge(gCBP, kKludgeDebugPrint, const_cast<char*>("hello"), nullptr);
  TDebugMessageRecord message{"Geometry", "stop"};
  Bn_Kludge(gCBP, kKludgeDebugMessage, &message, nullptr);
  const auto notes = host.TakeNotes();
  // Three calls give three notes, so setting the owner leaves one as well; the test does not check
  // its text.
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[1].text, "[Strings] hello");
  EXPECT_EQ(notes[2].text, "[Geometry] stop");
  EXPECT_EQ(notes[2].kind, HostNote::Kind::kMessage);
}

TEST_F(HostRoutines, TheTraceNamesEachCallWithItsArgumentsAndResult) {
  // Tracing must be on before the calls that are to appear in the trace.
  host.SetTracing(true);
  host.Model().placed = {WorldPoint3(3, 4, 0)};
  WorldPoint p(0, 0);
  Bn_GetToolPoint2D(gCBP, 0, &p);
  // The byte 0xC6 appears in the trace as the three UTF-8 bytes E2 88 86, the character U+2206,
  // which is what 0xC6 stands for in Mac Roman.
  Bn_DefineDataField(gCBP, 1, 3, P("\xC6X:"));
  Bn_SetFieldLength(gCBP, 9, 2.5);
  host.Offer(BnSelector::Bn_ToolPointCount, false);
  Bn_ToolPointCount(gCBP);
  const auto trace = host.TakeTrace();
  ASSERT_EQ(trace.size(), 4u);
  // The output point is shown as (3, 4), not as the (0, 0) passed in, so this argument is written
  // down after the routine has filled it.
  EXPECT_EQ(trace[0].text, "Bn_GetToolPoint2D(0, (3, 4)) = 1");
  EXPECT_EQ(trace[1].text, "Bn_DefineDataField(1, 3, \"\xE2\x88\x86X:\")");
  // A note made during a call is added to that call's line in brackets, and the number passed by
  // pointer is shown by its value after an ampersand.
  EXPECT_EQ(trace[2].text, "Bn_SetFieldLength(9, &2.5) [the bar has no field 9]");
  // A call to a missing routine still leaves a line, though no routine ran and the caller got the
  // glue's default.
  EXPECT_EQ(trace[3].text, "Bn_ToolPointCount: not offered");
}

} // namespace
