// hostsim/report/JsonReport.cpp: an event as JSON.
#include "hostsim/report/JsonReport.h"

#include <cmath>
#include <cstdio>

#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/NumberText.h"
#include "hostsim/model/ToolActions.h"

namespace {

template <class T, class Write>
std::string Array(const std::vector<T>& values, const Write& write) {
  std::string out = "[";
  for (const T& value : values) {
    out += (out.size() > 1 ? "," : "") + write(value);
  }
  return out + "]";
}

std::string Optional(const std::optional<double>& value) {
  return value ? JsonNumber(*value) : "null";
}

std::string Field(const ShownField& field) {
  return "{\"index\":" + std::to_string(field.index) + ",\"kind\":" + std::to_string(field.kind) +
         ",\"label\":" + JsonString(field.label) + ",\"text\":" + JsonString(field.text) +
         ",\"value\":" + Optional(field.value) + "}";
}

std::string Group(const ModeBarGroup& group) {
  std::string out = std::string("{\"kind\":") + (group.radio ? "\"radio\"" : "\"button\"");
  if (group.radio) {
    out += ",\"selected\":" + std::to_string(group.selected);
  }
  return out +
         ",\"icons\":" + Array(group.icons, [](int16_t icon) { return std::to_string(icon); }) +
         "}";
}

std::string Point(const WorldPoint& p) {
  return "[" + JsonNumber(p.x) + "," + JsonNumber(p.y) + "]";
}

const char* ItemKind(DialogItemKind kind) {
  switch (kind) {
  case DialogItemKind::kDefaultButton:
    return "\"default\"";
  case DialogItemKind::kCancelButton:
    return "\"cancel\"";
  case DialogItemKind::kCheckBox:
    break;
  }
  return "\"checkbox\"";
}

std::string Item(const DialogItem& item) {
  std::string out = "{\"item\":" + std::to_string(item.id) + ",\"kind\":" + ItemKind(item.kind) +
                    ",\"label\":" + JsonString(MacRomanToUtf8(item.label)) +
                    ",\"help\":" + JsonString(MacRomanToUtf8(item.help));
  if (item.kind == DialogItemKind::kCheckBox) {
    out += std::string(",\"checked\":") + (item.checked ? "true" : "false");
  }
  out += ",\"row\":" + (item.placed ? std::to_string(item.row) : std::string("null"));
  return out + "}";
}

} // namespace

std::string DialogJson(const DialogRun& run) {
  return "{\"id\":" + std::to_string(run.shown.Id()) +
         ",\"title\":" + JsonString(MacRomanToUtf8(run.shown.Title())) +
         ",\"items\":" + Array(run.shown.Items(), Item) +
         ",\"answers\":" + Array(run.played, [](const std::string& s) { return JsonString(s); }) +
         ",\"result\":" + std::to_string(run.result) + "}";
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(double value) {
  return std::isfinite(value) ? ShortestText(value) : "\"" + ShortestText(value) + "\"";
}

std::string JsonReport(const EventRecord& event) {
  const char* name = ActionName(event.action);
  std::string out =
      "{\"line\":" + (event.line > 0 ? std::to_string(event.line) : std::string("null")) +
      ",\"command\":" + JsonString(event.command) + ",\"action\":" + std::to_string(event.action) +
      ",\"name\":" + (name != nullptr ? JsonString(name) : std::string("null")) +
      ",\"message1\":" + std::to_string(event.message1) +
      ",\"message2\":" + std::to_string(event.message2) +
      ",\"result\":" + std::to_string(event.result);
  if (event.cursor) {
    out += ",\"cursor\":" + std::to_string(*event.cursor);
  }
  out += ",\"prompt\":" + (event.prompt ? JsonString(*event.prompt) : std::string("null"));
  std::string settings = "{";
  for (const auto& [setting, value] : event.settings) {
    settings += (settings.size() > 1 ? "," : "") + JsonString(std::to_string(setting)) + ":" +
                std::to_string(value);
  }
  out += ",\"settings\":" + settings + "}";
  out += ",\"bar\":" + Array(event.bar, Field);
  out += ",\"modebar\":" + Array(event.modeBar, Group);
  out += ",\"feedback\":" + Array(event.feedback, [](const FeedbackLine& l) {
           return "[" + Point(l.from) + "," + Point(l.to) + "]";
         });
  out += ",\"dialogs\":" + Array(event.dialogs, DialogJson);
  if (event.traced) {
    out += ",\"calls\":" + Array(event.calls, [](const TraceCall& call) {
             return "{\"depth\":" + std::to_string(call.depth) +
                    ",\"call\":" + JsonString(call.text) + "}";
           });
  }
  return out + "}";
}
