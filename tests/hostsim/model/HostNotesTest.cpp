// Tests of what a note tells of the routine it is about: a note made while
// a routine runs carries the innermost call's selector and begins with its
// name, the dispatcher's notes name the routine looked up, and a note made
// outside any call, or about a session's answer, names none.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/BnGlue.h"
#include "host/BnKludgeRecords.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/RoutineThunk.h"

namespace {

using Kind = HostNote::Kind;

// A note as the tests compare it.
struct Seen {
  std::optional<uint32_t> selector;
  Kind kind;
  std::string text;
  bool lookUp = false;
  // Comparing member by member lets the tests match whole vectors with EXPECT_EQ, so a missing,
  // extra or reordered note fails just as a differing one does.
  bool operator==(const Seen&) const = default;
};

// GoogleTest prints values through this operator when a comparison fails. An absent selector is
// printed as words, because an empty optional must not be dereferenced.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  out << (seen.selector ? std::to_string(*seen.selector) : std::string("no selector")) << " "
      << static_cast<int>(seen.kind) << " \"" << seen.text << "\""
      << (seen.lookUp ? " on a look-up" : "");
  return out;
}

// Taking the notes also empties the host's list: the nested-call test below runs twice on one host
// and expects three notes each time, not six the second time.
std::vector<Seen> Notes(Host& host) {
  std::vector<Seen> seen;
  for (const HostNote& note : host.TakeNotes()) {
    seen.push_back({note.selector, note.kind, note.text, note.lookUp});
  }
  return seen;
}

class HostNotes : public ::testing::Test {
protected:
  // Members are built before the constructor body runs, so host already exists here although it is
  // declared further down. The glue calls in the tests go through gCBP.
  HostNotes() { gCBP = host.Entry(); }
  // The body runs before the member host is destroyed, so gCBP is cleared while the entry it holds
  // still belongs to a live host.
  ~HostNotes() override { gCBP = nullptr; }
  Host host;
};

TEST_F(HostNotes, ANoteInARoutineCarriesItsSelectorAndBeginsWithItsName) {
  WorldPoint point(0, 0);
  // No point has been placed in this fresh host, so index 5 is out of range and the note reads "5
  // of 0".
  Bn_GetToolPoint2D(gCBP, 5, &point);
  Bn_BoundsOf(gCBP, 1, nullptr);
  Bn_NewHandle(gCBP, -1);
  // The expected kinds show the split: a null pointer where the routine needs one is a breach,
  // while an index or size out of range is a problem.
  EXPECT_EQ(
      Notes(host),
      (std::vector<Seen>{
          {BnSelector::Bn_GetToolPoint2D, Kind::kProblem, "Bn_GetToolPoint2D: point 5 of 0 placed"},
          {BnSelector::Bn_BoundsOf, Kind::kBreach, "Bn_BoundsOf: null rectangle"},
          {BnSelector::Bn_NewHandle, Kind::kProblem, "Bn_NewHandle: negative size -1"},
      }));
}

// Bn_AreaUnitLength, noting before and after a call of Bn_GetToolPoint2D
// that notes too.
double NotingAroundANestedCall(Host& host) {
  // The text is given without a name. The expected "Bn_AreaUnitLength: before" shows that the host
  // itself puts the running routine's name in front.
  host.Note(Kind::kProblem, "before");
  WorldPoint point(0, 0);
  Bn_GetToolPoint2D(host.Entry(), 5, &point);
  // Made once the nested call has returned, this note shows that the outer routine's selector is
  // back in force and that the nested one did not stick.
  host.Note(Kind::kBreach, "after");
  return 1;
}

TEST_F(HostNotes, ANestedCallsNotesCarryTheNestedRoutineTracedOrNot) {
  // From here on this host answers Bn_AreaUnitLength with the test's own function, which gives the
  // test a routine body from which it can make notes and nest a call.
  ServeRoutine<BnSelector::Bn_AreaUnitLength, NotingAroundANestedCall>(host);
  // Both rounds must give the same notes, so the bookkeeping of the innermost call may not depend
  // on whether calls are being traced.
  for (const bool tracing : {false, true}) {
    host.SetTracing(tracing);
    Bn_AreaUnitLength(gCBP);
    EXPECT_EQ(Notes(host),
              (std::vector<Seen>{
                  {BnSelector::Bn_AreaUnitLength, Kind::kProblem, "Bn_AreaUnitLength: before"},
                  {BnSelector::Bn_GetToolPoint2D, Kind::kProblem,
                   "Bn_GetToolPoint2D: point 5 of 0 placed"},
                  {BnSelector::Bn_AreaUnitLength, Kind::kBreach, "Bn_AreaUnitLength: after"},
              }))
        << (tracing ? "traced" : "not traced");
  }
}

TEST_F(HostNotes, ANoteOutsideAnyCallCarriesNoSelectorAndKeepsItsText) {
  host.Note(Kind::kProblem, "handle h1 was never disposed");
  // This call succeeds and leaves no note. It stands between the two notes so that the second one
  // shows that a finished call's selector does not linger.
  Bn_ToolPointCount(gCBP);
  host.Note(Kind::kMessage, "after the call");
  EXPECT_EQ(Notes(host), (std::vector<Seen>{
                             {std::nullopt, Kind::kProblem, "handle h1 was never disposed"},
                             {std::nullopt, Kind::kMessage, "after the call"},
                         }));
}

// Bn_AreaUnitLength, looking Bn_ToolPointCount up through the outer entry
// while a nested event is open.
double LookingUpThroughTheOuterEntry(Host& host) {
  // The flag must be set before the look-up and cleared after it, so that just the one look-up
  // falls inside the nested event. The look-up made by the test itself, before this body runs,
  // stays free of notes.
  host.SetNestedOpen(true);
  Bn_ToolPointCount(host.Entry());
  host.SetNestedOpen(false);
  return 1;
}

TEST_F(HostNotes, TheDispatchersNoteCarriesTheRoutineLookedUp) {
  ServeRoutine<BnSelector::Bn_AreaUnitLength, LookingUpThroughTheOuterEntry>(host);
  Bn_AreaUnitLength(gCBP);
  // Bn_AreaUnitLength is running when the note is made, yet the note carries Bn_ToolPointCount,
  // the routine being looked up. That is why lookUp is true here, and why the name opens the
  // sentence without a colon.
  EXPECT_EQ(Notes(host), (std::vector<Seen>{
                             {BnSelector::Bn_ToolPointCount, Kind::kProblem,
                              "Bn_ToolPointCount was looked up through the entry of the outer "
                              "event while a nested event ran",
                              true},
                         }));
}

TEST_F(HostNotes, AMessageKeepsThePluginsTextAndARequestIsNamedWhereTheHostNamesIt) {
  // The parameter takes a pointer to non-const data, hence the cast. A string literal must not be
  // written to, so this suits a request that just reads its text.
  Bn_Kludge(gCBP, kKludgeDebugPrint, const_cast<char*>("hello"), nullptr);
  Bn_Kludge(gCBP, kKludgeAlturaBufFunctionAccess, nullptr, nullptr);
  CharConvRecord record{};
  // The accepted kinds are 0 and 1, so 2 is the first value past the range.
  record.kind = 2;
  Bn_Kludge(gCBP, kKludgeAlturaBufFunctionAccess, &record, nullptr);
  // All three notes carry the same selector but begin differently: the plug-in's message has its
  // owner in brackets and no routine name, the null record is reported under the routine alone,
  // and the conversion kind under the routine and its request number.
  EXPECT_EQ(
      Notes(host),
      (std::vector<Seen>{
          {BnSelector::Bn_Kludge, Kind::kMessage, "[no owner] hello"},
          {BnSelector::Bn_Kludge, Kind::kBreach, "Bn_Kludge: null conversion record"},
          {BnSelector::Bn_Kludge, Kind::kProblem, "Bn_Kludge 5678: conversion kind 2 (0 or 1)"},
      }));
}

void BN_CDECL IgnoreDialogEvent(int32_t, int32_t*, int32_t*, void*) {}

TEST_F(HostNotes, AnAnswerThatFitsNoCheckBoxIsAboutNoRoutine) {
  const int32_t id = host.CreateDialog("Preferences", "OK", "Cancel").Id();
  // The first answer names item 9, which the dialog does not have, and yields the note. The run
  // then goes on to the second answer, whose OK ends it with kDialogOkItem.
  host.QueueAnswers({{DialogAnswer::Kind::kCheck, 7, 9, true}, {DialogAnswer::Kind::kOk, 8}});
  EXPECT_EQ(Bn_RunDialog(gCBP, id, &IgnoreDialogEvent, nullptr), kDialogOkItem);
  EXPECT_EQ(Notes(host), (std::vector<Seen>{
                             {std::nullopt, Kind::kProblem,
                              "dialog \"Preferences\" has no check box 9 for the answer of line 7"},
                         }));
}

} // namespace
