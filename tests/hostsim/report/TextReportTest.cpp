// Tests of the text report: one line per event and per dialog or trace line
// below it, whatever bytes the plug-in's texts hold.
#include "hostsim/report/TextReport.h"

#include <string>

#include <gtest/gtest.h>

namespace {

EventRecord Event() {
  EventRecord e{};
  e.line = 4;
  e.command = "click 10 0";
  e.action = 103;
  e.result = 0;
  return e;
}

TEST(TextReport, AnEventIsOneLineWithItsBarAndPrompt) {
  EventRecord e = Event();
  e.bar = {{1, 1, "X:", "10.00 mm", std::nullopt, 10}, {2, 65, "N:", "", std::nullopt, {}}};
  e.prompt = "Click \"here\"";
  EXPECT_EQ(TextReport(e),
            "4 click 10 0: 103 kToolDrawFeedback -> 0 | X: 10.00 mm, N: | prompt \"Click "
            "\\\"here\\\"\"\n");
}

// Control characters in the plug-in's texts reach no terminal: each is
// shown as \xHH, and the lines stay as many as the report has.
TEST(TextReport, ControlCharactersInThePluginsTextsAreShownEscaped) {
  EventRecord e = Event();
  e.bar = {{1, 65, "X\x1B]0;title\x07:", "1\n2", std::nullopt, {}}};
  e.prompt = "Click\x1B[2J here\r\x7F \xC2\x9B"
             "31m \xE2\x88\x86";
  e.traced = true;
  e.calls = {{0, "Bn_ShowToolMessage(\"\x1B[H\t\") = 0"}};
  const std::string report = TextReport(e);
  EXPECT_EQ(report,
            "4 click 10 0: 103 kToolDrawFeedback -> 0 | X\\x1B]0;title\\x07: 1\\x0A2 | prompt "
            "\"Click\\x1B[2J here\\x0D\\x7F \\xC2\\x9B31m \xE2\x88\x86\"\n"
            "    Bn_ShowToolMessage(\"\\x1B[H\\x09\") = 0\n");
}

} // namespace
