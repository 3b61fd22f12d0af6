// hostsim/compare/SessionDifference.cpp: the first difference between two plays.
#include "hostsim/compare/SessionDifference.h"

#include <algorithm>

#include "hostsim/validate/ValidationHarness.h"

std::optional<SessionDifference> FirstSessionDifference(const PlayedSession& a,
                                                        const PlayedSession& b, uint64_t ulps) {
  // Events both plays have are compared first, so a differing member is reported ahead of a
  // missing event.
  const size_t common = std::min(a.events.size(), b.events.size());
  for (size_t i = 0; i < common; ++i) {
    if (auto field = FirstEventDifference(a.events[i], b.events[i], ulps)) {
      return SessionDifference{i + 1, a.events[i], std::move(field)};
    }
  }
  if (a.events.size() == b.events.size()) {
    return std::nullopt;
  }
  const bool onlyInA = a.events.size() > common;
  // With five events in a and three in b, common is 3: the result is event 4, taken from
  // a.events[3], with onlyInA true. The longer play must supply it, as the shorter has no such
  // index.
  return SessionDifference{common + 1, (onlyInA ? a : b).events[common], std::nullopt, onlyInA};
}

std::string EventText(const Json& event) {
  // A member that is missing or no integer counts as 0, so ActionText gets three numbers whatever
  // the event holds.
  const auto number = [&](const char* member) {
    const auto found = event.find(member);
    return found != event.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
  };
  const auto line = event.find("line");
  const auto command = event.find("command");
  std::string text = line != event.end() && line->is_number_integer()
                         ? "line " + std::to_string(line->get<int>()) + " "
                         : "";
  text += command != event.end() ? JsonText(*command) : "\"\"";
  return text + ", " + ActionText(number("action"), number("message1"), number("message2"));
}
