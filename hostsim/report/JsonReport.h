// hostsim/report/JsonReport.h
//
// The JSON Lines form of an event (`hostsim run --json`): one object a line.
// Its schema is written down in docs/hostsim.md. Numbers are the shortest
// text that reads back to the same double; a NaN or an infinity is the
// string "nan", "inf" or "-inf".
//
//   JsonReport(event);
//   // {"line":3,"command":"activate","action":3,"name":"kToolActivate",...}
#pragma once

#include <string>
#include <string_view>

#include "hostsim/session/SessionRunner.h"

// The event as one JSON object, without a newline.
std::string JsonReport(const EventRecord& event);

// A dialog run (or running: the answers played so far) as the "dialogs"
// members of the report show it.
std::string DialogJson(const DialogRun& run);

// A UTF-8 text as a JSON string.
std::string JsonString(std::string_view utf8);

// A double as a JSON value.
std::string JsonNumber(double value);
