// tests/support/ScriptedBoxes.cpp
#include "tests/support/ScriptedBoxes.h"

#include <gtest/gtest.h>

namespace {

// Needed because neither building a std::string from a null pointer nor streaming one is allowed.
const char* OrEmpty(const char* text) {
  return text != nullptr ? text : "";
}

} // namespace

ScriptedBoxes::ScriptedBoxes(std::initializer_list<platform::BoxAnswer> answers)
    : fScript(answers), fPrevious(platform::SetBoxAnswerer(this)) {}

ScriptedBoxes::~ScriptedBoxes() {
  platform::SetBoxAnswerer(fPrevious);
  // fNext never passes the script's size, so the subtraction below cannot wrap around.
  if (fNext < fScript.size()) {
    ADD_FAILURE() << fScript.size() - fNext << " scripted box answer(s) unused: " << fShown.size()
                  << " box(es) shown";
  }
}

platform::BoxAnswer ScriptedBoxes::Answer(const platform::Box& box) {
  // The fallback for a box beyond the script; a scripted answer replaces it.
  platform::BoxAnswer answer = platform::SafeAnswer(box.buttons);
  if (fNext < fScript.size()) {
    answer = fScript[fNext++];
  } else {
    ADD_FAILURE() << "unexpected box \"" << OrEmpty(box.title) << "\": \"" << OrEmpty(box.text)
                  << "\", answered " << platform::AnswerName(answer);
  }
  // Recorded in both cases, so Shown() also counts the unexpected boxes.
  fShown.push_back({OrEmpty(box.text), OrEmpty(box.title), box.owner, box.buttons, box.icon,
                    box.systemModal, box.foreground, answer});
  return answer;
}
