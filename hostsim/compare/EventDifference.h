// hostsim/compare/EventDifference.h
//
// The first difference between two events as `hostsim run --json` writes
// them, with the event's count of host calls as the member "hostCalls":
// member by member in their order, arrays element by element, texts exactly,
// numbers as doubles (NumbersAgree, hostsim/compare/UlpDistance.h), and "nan",
// "inf" and "-inf" against a number as the doubles they stand for. The
// settings held so far ("settings") are left out: the settings written in
// each event ("written") decide them.
//
//   // a: {"result":0,"bar":[{"index":1,...,"value":3.3333333333333335}]}
//   // b: {"result":0,"bar":[{"index":1,...,"value":3.333333333333334}]}
//   const auto difference = FirstEventDifference(a, b, 0);
//   difference->field;                       // "bar[0].value"
//   difference->ulps;                        // 1
//   FirstEventDifference(a, b, 1);           // nullopt: within 1 ulp
//   ValueText(difference->a);                // "3.3333333333333335"
//   ValueText(std::nullopt);                 // "(none)"
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hostsim/report/JsonReport.h"

struct EventDifference {
  std::string field;     // its path: "result", "written.409", "dialogs[0].items[2].label"
  std::optional<Json> a; // the values; none where one has no such member or element
  std::optional<Json> b;
  std::optional<uint64_t> ulps; // for two numbers but a NaN: how far apart
};

// The first member in which a and b differ, or none.
std::optional<EventDifference> FirstEventDifference(const Json& a, const Json& b, uint64_t ulps);

// A value as the reports show it: its JSON text, or "(none)".
std::string ValueText(const std::optional<Json>& value);
