// Tests of the host's debug hooks and memory checks.
#include <string>

#include <gtest/gtest.h>

#include "DebugHarness.h"
#include "kernel/BnDebug.h"

namespace {

TDebugObject Dev() {
  return TDebugObject("Dev", 0x200000, 0, false);
}

TEST(CheckPointer, NullPointerWithoutAHostIsFalseAndSendsNothing) {
  DebugHarness harness;
  // The harness connects a host of its own, so the entry is cleared after it is built; with no
  // host, the result comes from the null test alone.
  gCBP = nullptr;
  EXPECT_FALSE(CheckPointer(Dev(), "f", 1, "p", nullptr, 4));
  EXPECT_TRUE(harness.Requests().empty());
}

TEST(CheckPointer, SendsItsRecordAndIgnoresTheVerdictForItsResult) {
  DebugHarness harness;
  harness.SetVerdict(7);
  int value = 0;
  EXPECT_TRUE(CheckPointer(Dev(), "Kernel/X.cpp", 42, "dst", &value, 256));
  ASSERT_EQ(harness.Requests().size(), 1u);
  const auto& request = harness.Requests()[0];
  EXPECT_EQ(request.code, kKludgeDebugCheckPointer);
  EXPECT_EQ(request.owner, "Dev");
  EXPECT_EQ(request.file, "Kernel/X.cpp");
  EXPECT_EQ(request.line, 42);
  EXPECT_EQ(request.expression, "dst");
  EXPECT_EQ(request.pointer, &value);
  EXPECT_EQ(request.size, 256);
  // A check wants an answer back, so its request carries a place for the verdict. The notice that
  // DebugStop sends to the host does not.
  EXPECT_TRUE(request.hadOutput);
}

TEST(CheckHandle, ResultIsWhetherTheHandleIsSet) {
  DebugHarness harness;
  harness.SetVerdict(1);
  void* block = nullptr;
  // The handle is &block, which is set, although the block it refers to is null: the contents of
  // the handle do not decide the result.
  EXPECT_TRUE(CheckHandle(Dev(), "f", 2, "h", &block, 9));
  // The verdict is still 1, yet a null handle gives false. The request goes out all the same,
  // which makes two in total.
  EXPECT_FALSE(CheckHandle(Dev(), "f", 3, "h", nullptr, 9));
  ASSERT_EQ(harness.Requests().size(), 2u);
  EXPECT_EQ(harness.Requests()[0].code, kKludgeDebugCheckHandle);
  EXPECT_EQ(harness.Requests()[0].size, 9);
}

TEST(HandleVerdict, SendsValueOneAndReturnsTheVerdict) {
  DebugHarness harness;
  harness.SetVerdict(-5);
  void* block = nullptr;
  // HandleVerdict has no value parameter and sends 1 in that place. The verdict comes back with
  // its sign, here -5.
  EXPECT_EQ(HandleVerdict(Dev(), "f", 2, "h", &block), -5);
  EXPECT_EQ(harness.Requests().at(0).size, 1);
  gCBP = nullptr;
  EXPECT_EQ(HandleVerdict(Dev(), "f", 2, "h", &block), 0);
}

TEST(CheckStrings, VerdictOrNullTestAsAsked) {
  const char* text = "abc";
  const unsigned char pascal[] = {3, 'a', 'b', 'c'};
  DebugHarness harness;
  harness.SetVerdict(1);
  EXPECT_EQ(CheckCString(false, Dev(), "f", 1, "sz", text, 0, 0), 1) << "non-null, verdict ignored";
  // With a first argument of false the result is the null test; the verdict is 1 here, so this 0
  // cannot come from the host.
  EXPECT_EQ(CheckCString(false, Dev(), "f", 1, "sz", nullptr, 0, 0), 0);
  harness.SetVerdict(9);
  EXPECT_EQ(CheckCString(true, Dev(), "f", 1, "sz", text, 1, 0), 9);
  EXPECT_EQ(CheckPString(true, Dev(), "f", 5, "ps", pascal, 1, 0), 9);
  ASSERT_EQ(harness.Requests().size(), 4u) << "the host is asked either way";
  const auto& last = harness.Requests()[3];
  EXPECT_EQ(last.code, kKludgeDebugCheckPString);
  EXPECT_TRUE(last.wantVerdict);
  EXPECT_EQ(last.pointer, pascal);
  EXPECT_EQ(last.size, 1);
  EXPECT_EQ(last.valueB, 0);
  EXPECT_EQ(last.line, 5);
  gCBP = nullptr;
  EXPECT_EQ(CheckCString(true, Dev(), "f", 1, "sz", text, 0, 0), 0) << "no host: verdict 0";
}

TEST(CheckHooks, AHostWithoutTheRoutineLeavesTheVerdictAtZero) {
  FakeHost host; // offers nothing
  gCBP = host.Entry();
  EXPECT_EQ(CheckCString(true, Dev(), "f", 1, "sz", "x", 0, 0), 0);
  EXPECT_EQ(host.Asked(), std::vector<uint32_t>{326});
  // The entry belongs to the local host, so it must be taken down before that host is destroyed.
  gCBP = nullptr;
}

TEST(CheckThis, AsksAboutTheObjectItself) {
  DebugHarness harness;
  int object = 0;
  // With false as the last argument the check is skipped: no request is sent and the result is
  // false.
  EXPECT_FALSE(CheckThis(&object, Dev(), false));
  EXPECT_TRUE(harness.Requests().empty());
  EXPECT_FALSE(CheckThis(&object, Dev(), true)) << "verdict 0";
  harness.SetVerdict(3);
  EXPECT_TRUE(CheckThis(&object, Dev(), true)) << "the break switch is on";
  // The verdict stays 3, but the result also needs the break switch, so turning it off gives
  // false.
  SetDebugBreak(false);
  EXPECT_FALSE(CheckThis(&object, Dev(), true));
  // The switch is a global setting, and the settings test expects it to start as true, so it must
  // be put back.
  SetDebugBreak(true);
  const auto& request = harness.Requests().at(0);
  EXPECT_EQ(request.expression, "this");
  EXPECT_EQ(request.pointer, &object);
  EXPECT_EQ(request.size, 1);
  EXPECT_EQ(request.file, "Kernel/BnDebugHooks.cpp");
}

TEST(DebugPrint, SendsAtMost1023Characters) {
  DebugHarness harness;
  const std::string text(2000, 'p');
  // The count returned is that of the text sent, not the 2000 characters that the full text would
  // need.
  EXPECT_EQ(DebugPrint("%s", text.c_str()), 1023);
  EXPECT_EQ(DebugPrint("%d handles", 3), 9);
  ASSERT_EQ(harness.Requests().size(), 2u);
  EXPECT_EQ(harness.Requests()[0].code, kKludgeDebugPrint);
  EXPECT_EQ(harness.Requests()[0].text, std::string(1023, 'p'));
  EXPECT_EQ(harness.Requests()[1].text, "3 handles");
  EXPECT_TRUE(harness.Output().Pieces().empty()) << "only the host hears it";
}

TEST(DebugAnnounceOwner, SendsTheName) {
  DebugHarness harness;
  DebugAnnounceOwner(Dev());
  ASSERT_EQ(harness.Requests().size(), 1u);
  EXPECT_EQ(harness.Requests()[0].code, kKludgeDebugOwner);
  EXPECT_EQ(harness.Requests()[0].text, "Dev");
}

} // namespace
