// hostsim/report/TextReport.h
//
// The text form of an event, as `hostsim run` prints it: one line with the
// session line and command, the action, its result and the data bar as the
// user sees it, the cursor (action 5), the settings written and the prompt;
// then, indented, each dialog the event ran (as shown, and the answers
// played) and, when tracing, every host call. Control characters of the
// texts are shown as \xHH (hostsim/session/PrintableText.h): a plug-in's
// label or prompt cannot reach the terminal as a command.
//
//   TextReport(event);
//   // "12 click 10 0: 103 kToolDrawFeedback -> 0 | ∆X: 10.00 mm, ∆Y: 0.00 mm | prompt \"...\"\n"
#pragma once

#include <string>

#include "hostsim/session/SessionRunner.h"

// The event's lines, each ending in a newline.
std::string TextReport(const EventRecord& event);
