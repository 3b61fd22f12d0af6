// hostsim/report/JsonReport.h
//
// The JSON Lines form of an event (`hostsim run --json`): one object a line,
// written with nlohmann/json. Its schema is written down in docs/hostsim.md.
// Numbers read back to the same double (integers are written without a
// fraction); a NaN or an infinity is the string "nan", "inf" or "-inf". The
// text is valid UTF-8 whatever bytes the plug-in or the session put in the
// texts: a byte that is no UTF-8 becomes U+FFFD.
//
//   JsonReport(event);
//   // {"line":3,"command":"activate","action":3,"name":"kToolActivate",...}
//   JsonText(JsonNumber(0.5));               // "0.5"
//   JsonText(JsonNumber(NAN));               // "\"nan\""
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "hostsim/session/SessionRunner.h"

// JSON objects keep their members in the order written.
using Json = nlohmann::ordered_json;

// The event as one JSON object, and as its text without a newline.
Json EventJson(const EventRecord& event);
std::string JsonReport(const EventRecord& event);

// A dialog run (or running: the answers played so far) as the "dialogs"
// members of the report show it.
Json DialogJson(const DialogRun& run);

// A double as a JSON value.
Json JsonNumber(double value);

// A JSON value as text, without a newline; invalid UTF-8 replaced.
std::string JsonText(const Json& value);
