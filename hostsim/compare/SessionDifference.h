// hostsim/compare/SessionDifference.h
//
// Two plays of one session compared event by event (FirstEventDifference):
// the first event whose members differ, or else the first event that only
// one play has (the other stopped before it: its plug-in broke the host
// contract, crashed or hung).
//
//   const auto difference = FirstSessionDifference(a, b, 0);
//   difference->event;                       // 3: the event's number, from 1
//   difference->field->field;                // "bar[0].value"
//   EventText(difference->sent);             // "line 2 \"action 1100 10\", action 1100 (10, 0)"
//   // an event of a's only: no field, and onlyInA
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "hostsim/compare/EventDifference.h"
#include "hostsim/compare/SessionPlayer.h"

struct SessionDifference {
  size_t event;                         // its number in the plays, from 1
  Json sent;                            // the event, as a play that has it shows it
  std::optional<EventDifference> field; // none: only one play has the event
  bool onlyInA = false;                 // with no field: a has it, b does not
};

std::optional<SessionDifference> FirstSessionDifference(const PlayedSession& a,
                                                        const PlayedSession& b, uint64_t ulps);

// An event as the reports name it: its line and command (or hostsim's own
// "(start)" and "(end)"), then its action: `line 2 "action 1100 10", action
// 1100 (10, 0)`, `"(start)", action 1 kToolInitialize`.
std::string EventText(const Json& event);
