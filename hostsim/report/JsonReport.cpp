// hostsim/report/JsonReport.cpp: an event as JSON.
#include "hostsim/report/JsonReport.h"

#include <cmath>

#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/NumberText.h"
#include "hostsim/model/ToolActions.h"

namespace {

// Turns one event record into a JSON object built from small converters, one for each kind of
// nested value. EventJson is the root: it writes the scalar members first, then passes each list
// to Array together with the converter for its elements. Doubles go through JsonNumber and Mac
// Roman dialog texts through MacRomanToUtf8, while JsonReport serialises the finished object with
// JsonText. Members keep their insertion order, so the order of statements is the order in the
// output.
template <class T, class Write> Json Array(const std::vector<T>& values, const Write& write) {
  // Starts as an array, so an empty vector gives [] and not null.
  Json out = Json::array();
  for (const T& value : values) {
    out.push_back(write(value));
  }
  return out;
}

Json Optional(const std::optional<double>& value) {
  // A missing value is null, which stays distinct from a NaN that is present and becomes the
  // string "nan".
  return value ? JsonNumber(*value) : Json(nullptr);
}

Json Field(const ShownField& field) {
  return {{"index", field.index},
          {"kind", field.kind},
          {"label", field.label},
          {"text", field.text},
          {"value", Optional(field.value)}};
}

Json Group(const ModeBarGroup& group) {
  Json out = {{"kind", group.radio ? "radio" : "button"}};
  // Only a radio group has "selected"; readers must expect the member to be missing for buttons.
  if (group.radio) {
    out["selected"] = group.selected;
  }
  out["icons"] = group.icons;
  return out;
}

Json Point(const WorldPoint& p) {
  return Json::array({JsonNumber(p.x), JsonNumber(p.y)});
}

const char* ItemKind(DialogItemKind kind) {
  switch (kind) {
  case DialogItemKind::kDefaultButton:
    return "default";
  case DialogItemKind::kCancelButton:
    return "cancel";
  case DialogItemKind::kCheckBox:
    // Leaves the switch for the shared return, so a value outside the enumeration also reads as
    // "checkbox".
    break;
  }
  return "checkbox";
}

Json Item(const DialogItem& item) {
  Json out = {{"item", item.id},
              {"kind", ItemKind(item.kind)},
              {"label", MacRomanToUtf8(item.label)},
              {"help", MacRomanToUtf8(item.help)}};
  if (item.kind == DialogItemKind::kCheckBox) {
    out["checked"] = item.checked;
  }
  // An item that was not placed has no meaningful row, so the member is null but still there.
  out["row"] = item.placed ? Json(item.row) : Json(nullptr);
  return out;
}

Json Settings(const std::map<int16_t, int>& settings) {
  Json out = Json::object();
  for (const auto& [setting, value] : settings) {
    // Keys must be strings in JSON; the map's order holds, so setting 2 comes before setting 10.
    out[std::to_string(setting)] = value;
  }
  return out;
}

// Integers below 2^63 as integers: the shortest text of such a double.
constexpr double kIntegerLimit = 9223372036854775808.0;

} // namespace

Json DialogJson(const DialogRun& run) {
  return {{"id", run.shown.Id()},
          {"title", MacRomanToUtf8(run.shown.Title())},
          {"items", Array(run.shown.Items(), Item)},
          {"answers", run.played},
          {"result", run.result}};
}

Json JsonNumber(double value) {
  // JSON has no literal for these, and the library would write them as null, losing which one it
  // was.
  if (!std::isfinite(value)) {
    return ShortestText(value);
  }
  // The range test must come before the cast, because converting an out-of-range double is
  // undefined. 3.0 becomes 3; 0.5 stays a double, and so does -0.0, whose sign an integer would
  // lose.
  if (std::trunc(value) == value && std::fabs(value) < kIntegerLimit &&
      !(value == 0 && std::signbit(value))) {
    return static_cast<int64_t>(value);
  }
  return value;
}

std::string JsonText(const Json& value) {
  // An indent of -1 keeps the text on one line. The replace handler matters: the default one
  // throws on invalid UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json EventJson(const EventRecord& event) {
  const char* name = ActionName(event.action);
  Json out = {{"line", event.line > 0 ? Json(event.line) : Json(nullptr)},
              {"command", event.command},
              {"action", event.action},
              {"name", name != nullptr ? Json(name) : Json(nullptr)},
              {"message1", event.message1},
              {"message2", event.message2},
              {"result", event.result}};
  if (event.cursor) {
    out["cursor"] = *event.cursor;
  }
  out["prompt"] = event.prompt ? Json(*event.prompt) : Json(nullptr);
  out["settings"] = Settings(event.settings);
  out["written"] = Settings(event.written);
  out["bar"] = Array(event.bar, Field);
  out["modebar"] = Array(event.modeBar, Group);
  out["feedback"] = Array(event.feedback, [](const FeedbackLine& line) {
    // The explicit array matters: with plain braces, two points whose x is a string such as "nan"
    // would be taken for key and value pairs and become an object.
    return Json::array({Point(line.from), Point(line.to)});
  });
  out["dialogs"] = Array(event.dialogs, DialogJson);
  // Tests the flag and not the list, so a traced event without calls still has "calls": [].
  if (event.traced) {
    out["calls"] = Array(event.calls, [](const TraceCall& call) {
      return Json{{"depth", call.depth}, {"call", call.text}};
    });
  }
  return out;
}

std::string JsonReport(const EventRecord& event) {
  return JsonText(EventJson(event));
}
