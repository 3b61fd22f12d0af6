// hostsim/session/PrintableText.h
//
// Text as hostsim writes it for a terminal: every control character (the C0
// ones, tab and newline among them, DEL, and the C1 ones U+0080 to U+009F
// in UTF-8) as \xHH for each of its bytes, so that a session's or a
// plug-in's text can neither move the cursor nor recolour the screen, and
// one line of a report stays one line. Other bytes stay as they are.
//
//   PrintableText("a\x1B[2Jb\n");            // "a\\x1B[2Jb\\x0A"
//   PrintableText("\xC2\x9B" "1m \xE2\x88\x86");   // "\\xC2\\x9B1m ∆"
#pragma once

#include <string>
#include <string_view>

std::string PrintableText(std::string_view text);
