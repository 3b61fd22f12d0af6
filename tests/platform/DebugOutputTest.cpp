// tests/platform/DebugOutputTest.cpp
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tests/support/CapturedDebugOutput.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(DebugOutput, SinkGetsEachPieceUnchangedAndNullWritesNothing) {
  CapturedDebugOutput output;
  platform::WriteDebugOutput("DEBUGSTOP DSTOP");
  platform::WriteDebugOutput(nullptr);
  platform::WriteDebugOutput("");
  platform::WriteDebugOutput("bad\n");
  // Four calls give three pieces: null leaves none, while "" leaves an empty one.
  EXPECT_EQ(output.Pieces(), (Pieces{"DEBUGSTOP DSTOP", "", "bad\n"}));
  EXPECT_EQ(output.Text(), "DEBUGSTOP DSTOPbad\n");
}

TEST(DebugOutput, InnerSinkPutsBackTheOuterOne) {
  CapturedDebugOutput outer;
  platform::WriteDebugOutput("a");
  {
    CapturedDebugOutput inner;
    platform::WriteDebugOutput("b");
    // The inner sink replaces the outer one instead of passing text on, so "b" reaches only the
    // inner capture and is absent from the outer pieces below.
    EXPECT_EQ(inner.Pieces(), Pieces{"b"});
  }
  platform::WriteDebugOutput("c");
  EXPECT_EQ(outer.Pieces(), (Pieces{"a", "c"}));
}

#ifndef _WIN32
TEST(DebugOutput, WithoutSinkGoesToStandardError) {
  // Captures the process's standard error, which receives the text only while no sink is
  // installed.
  testing::internal::CaptureStderr();
  platform::WriteDebugOutput("x=5");
  platform::WriteDebugOutput(", y=6\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "x=5, y=6\n");
}
#endif

} // namespace
