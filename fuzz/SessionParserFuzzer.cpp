// fuzz/SessionParserFuzzer.cpp
//
// The session parser on any text: it either gives a session or names a
// place in the text (line and column from 1) with a message of one line of
// text (no control character, whatever the input's tokens hold), and a
// session it gave reads back the same from the texts of its commands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "hostsim/session/Session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParseError error;
  const std::optional<Session> session = ParseSession(text, &error);
  if (!session) {
    FUZZ_REQUIRE(error.line >= 1 && error.column >= 1 && !error.message.empty());
    for (const char c : error.message) {
      FUZZ_REQUIRE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    }
    FUZZ_REQUIRE(!FormatParseError("fuzz.hostsim", error).empty());
    return 0;
  }
  // The commands again, one a line, as written without their comments.
  std::string again;
  int previousLine = 0;
  for (const Command& command : session->commands) {
    FUZZ_REQUIRE(command.line > previousLine);
    previousLine = command.line;
    again += command.text;
    again += '\n';
  }
  ParseError againError;
  const std::optional<Session> reread = ParseSession(again, &againError);
  FUZZ_REQUIRE(reread.has_value());
  FUZZ_REQUIRE(reread->commands.size() == session->commands.size());
  for (size_t i = 0; i < session->commands.size(); ++i) {
    const Command& a = session->commands[i];
    const Command& b = reread->commands[i];
    FUZZ_REQUIRE(a.kind == b.kind && a.strings == b.strings && a.selectors == b.selectors);
    FUZZ_REQUIRE(a.numbers.size() == b.numbers.size());
  }
  return 0;
}
