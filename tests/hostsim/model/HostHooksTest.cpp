// Tests of what the host offers a validator: the count of served calls, the
// hook before each routine, the nested entry that tells a stale entry from
// the right one, and a handle table that refuses blocks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/BnGlue.h"
#include "hostsim/model/Host.h"

namespace {

// Calls routines through the glue and checks what the host lets an observer see: the number of
// calls served, the routines its hook was told of, the entry that was used, and blocks refused on
// request. This helper takes all waiting notes and keeps only the texts of the problems. Notes of
// other kinds are lost with it, and each use covers only the calls since the one before.
std::vector<std::string> Problems(Host& host) {
  std::vector<std::string> problems;
  for (const HostNote& note : host.TakeNotes()) {
    if (note.kind == HostNote::Kind::kProblem) {
      problems.push_back(note.text);
    }
  }
  return problems;
}

TEST(HostHooks, CountsServedCallsButNotWithheldOnes) {
  Host host;
  Bn_ToolPointCount(host.Entry());
  Bn_AreaUnitLength(host.Entry());
  host.Offer(BnSelector::Bn_ToolPointCount, false);
  Bn_ToolPointCount(host.Entry());
  EXPECT_EQ(host.ServedCalls(), 2u);
}

TEST(HostHooks, TheHookSeesEachRoutineAndItsNestedCallsCount) {
  Host host;
  std::vector<uint32_t> seen;
  host.SetCallHook([&](uint32_t selector) {
    seen.push_back(selector);
    // The hook runs for the nested call as well. That one has another selector, so the nesting
    // stops after one level.
    if (selector == BnSelector::Bn_AreaUnitLength) { // a nested call from inside Bn_AreaUnitLength
      Bn_ToolPointCount(host.Entry());
    }
  });
  Bn_AreaUnitLength(host.Entry());
  host.SetCallHook(nullptr);
  Bn_AreaUnitLength(host.Entry());
  EXPECT_EQ(seen,
            (std::vector<uint32_t>{BnSelector::Bn_AreaUnitLength, BnSelector::Bn_ToolPointCount}));
  // The first call, the one nested in it and the call after the hook was removed.
  EXPECT_EQ(host.ServedCalls(), 3u);
}

TEST(HostHooks, TheNestedEntryServesOnlyWhileItsEventIsOpen) {
  Host host;
  // One placed point makes the right answer 1, so the test can see that a call through the wrong
  // entry is noted and yet still served.
  host.Model().placed = {WorldPoint3(1, 2, 3)};
  host.SetNestedOpen(true);
  EXPECT_EQ(Bn_ToolPointCount(host.NestedEntry()), 1);
  EXPECT_TRUE(Problems(host).empty());
  EXPECT_EQ(Bn_ToolPointCount(host.Entry()), 1);
  EXPECT_EQ(Problems(host), std::vector<std::string>{"Bn_ToolPointCount was looked up through the "
                                                     "entry of the outer event while a nested "
                                                     "event ran"});
  host.SetNestedOpen(false);
  EXPECT_EQ(Bn_ToolPointCount(host.NestedEntry()), 1);
  EXPECT_EQ(Problems(host), std::vector<std::string>{"Bn_ToolPointCount was looked up through the "
                                                     "entry of a nested event that had returned"});
  // With the nested event closed, the outer entry is the right one again and leaves no problem.
  Bn_ToolPointCount(host.Entry());
  EXPECT_TRUE(Problems(host).empty());
}

TEST(HostHooks, ARefusingTableGivesNoBlockAndNoProblem) {
  Host host;
  host.Handles().SetRefusing(true);
  // A refusal looks to the caller like a lack of memory: null, with no problem noted.
  EXPECT_EQ(Bn_NewHandle(host.Entry(), 12), nullptr);
  EXPECT_TRUE(Problems(host).empty());
  host.Handles().SetRefusing(false);
  const MemHandle handle = Bn_NewHandle(host.Entry(), 12);
  ASSERT_NE(handle, nullptr);
  Bn_LockHandle(host.Entry(), handle, 1);
  Bn_LockHandle(host.Entry(), handle, 1);
  Bn_LockHandle(host.Entry(), handle, 0);
  ASSERT_EQ(host.Handles().Live().size(), 1u);
  // Two locks less one unlock leave a count of 1.
  EXPECT_EQ(host.Handles().Live()[0].locks, 1);
  Bn_DisposeHandle(host.Entry(), handle);
}

} // namespace
