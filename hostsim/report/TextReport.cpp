// hostsim/report/TextReport.cpp: an event as text.
#include "hostsim/report/TextReport.h"

#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/ToolActions.h"
#include "hostsim/model/TraceText.h"
#include "hostsim/session/PrintableText.h"

namespace {

// One line of the report: its control characters escaped, then its end.
std::string Line(const std::string& text) {
  // The newline is added after escaping, so it survives, while a newline inside a label or prompt
  // cannot split the report line.
  return PrintableText(text) + "\n";
}

std::string ItemLine(const DialogItem& item) {
  std::string line;
  switch (item.kind) {
  case DialogItemKind::kCheckBox:
    line = std::string(item.checked ? "[x] " : "[ ] ");
    break;
  case DialogItemKind::kDefaultButton:
    line = "(default button) ";
    break;
  case DialogItemKind::kCancelButton:
    line = "(cancel button) ";
    break;
  }
  line += std::to_string(item.id) + " " + Quoted(MacRomanToUtf8(item.label));
  // Only a placed item that was moved shows an offset; dx 0 and dy -3 give " offset 0,-3".
  if (item.placed && (item.dx != 0 || item.dy != 0)) {
    line += " offset " + std::to_string(item.dx) + "," + std::to_string(item.dy);
  }
  if (!item.help.empty()) {
    line += " help " + Quoted(MacRomanToUtf8(item.help));
  }
  return line;
}

std::string DialogLines(const DialogRun& run) {
  std::string text = Line("    dialog " + std::to_string(run.shown.Id()) + " " +
                          Quoted(MacRomanToUtf8(run.shown.Title())) + " as shown:");
  int row = 0;
  // The row number is the index of the group in Rows(), from 0. It advances after each group, even
  // one whose items are not placed, so it must stay outside the inner loop.
  for (const auto& items : run.shown.Rows()) {
    for (const DialogItem* item : items) {
      const std::string where = item->placed ? "row " + std::to_string(row) : "not placed";
      text += Line("      " + where + ": " + ItemLine(*item));
    }
    ++row;
  }
  std::string answers;
  for (const std::string& played : run.played) {
    answers += (answers.empty() ? "" : ", ") + played;
  }
  return text + Line("      answers: " + answers + " -> " + std::to_string(run.result));
}

} // namespace

std::string TextReport(const EventRecord& event) {
  // An event without a positive session line shows "-" in its place.
  std::string line = (event.line > 0 ? std::to_string(event.line) : std::string("-")) + " " +
                     event.command + ": " + std::to_string(event.action) + " ";
  const char* name = ActionName(event.action);
  line += name != nullptr ? name : "(unknown action)";
  // Both messages appear as soon as one is not zero, so 0 and 5 give " (0, 5)" and the position
  // tells which is which.
  if (event.message1 != 0 || event.message2 != 0) {
    line += " (" + std::to_string(event.message1) + ", " + std::to_string(event.message2) + ")";
  }
  line += " -> " + std::to_string(event.result);
  if (event.cursor) {
    line += " | cursor " + std::to_string(*event.cursor);
  }
  if (!event.bar.empty()) {
    std::string bar;
    for (const ShownField& field : event.bar) {
      // A field with an empty text shows its label alone, without a trailing space.
      bar += (bar.empty() ? "" : ", ") + field.label + (field.text.empty() ? "" : " " + field.text);
    }
    line += " | " + bar;
  }
  // Lists only the settings this event wrote, in ascending order of number; the full settings are
  // in the JSON form.
  for (const auto& [setting, value] : event.written) {
    line += " | setting " + std::to_string(setting) + " = " + std::to_string(value);
  }
  if (event.prompt) {
    line += " | prompt " + Quoted(*event.prompt);
  }
  // The summary is escaped once, as a whole, so the parts joined above need no escaping of their
  // own.
  std::string text = Line(line);
  for (const DialogRun& run : event.dialogs) {
    text += DialogLines(run);
  }
  for (const TraceCall& call : event.calls) {
    // Indents by call depth: depth 0 gets 4 spaces, depth 2 gets 4 + 2 * 2 = 8. An event with no
    // recorded calls adds nothing.
    text += Line(std::string(4 + 2 * static_cast<size_t>(call.depth), ' ') + call.text);
  }
  return text;
}
