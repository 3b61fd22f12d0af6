// tests/support/ScriptedBoxes.h
//
// Answers every box from a script while it lives, and records each box, so
// that no test ever shows a real one. A box beyond the script fails the test
// (and gets the safe answer); answers left over when the script ends fail it
// too: each scripted answer stands for a box the test expects.
//
//   ScriptedBoxes boxes{platform::BoxAnswer::kRetry};
//   platform::ShowBox({.text = "t", .title = "Assertion Failed!",
//                      .buttons = platform::BoxButtons::kAbortRetryIgnore});  // kRetry
//   boxes.Shown()[0].title;                                // "Assertion Failed!"
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Platform.h"

class ScriptedBoxes final : public platform::BoxAnswerer {
public:
  // One box as it was asked for (null texts as empty), and the answer it got.
  struct ShownBox {
    std::string text;
    std::string title;
    platform::WindowHandle owner;
    platform::BoxButtons buttons;
    platform::BoxIcon icon;
    bool systemModal;
    bool foreground;
    platform::BoxAnswer answer;
  };

  // Installs itself with the answers to give, in order.
  explicit ScriptedBoxes(std::initializer_list<platform::BoxAnswer> answers = {});
  // Puts back the answerer installed before.
  ~ScriptedBoxes();
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

  // Every box so far, in order.
  const std::vector<ShownBox>& Shown() const { return fShown; }

  platform::BoxAnswer Answer(const platform::Box& box) override;

private:
  std::vector<platform::BoxAnswer> fScript;
  size_t fNext = 0;
  std::vector<ShownBox> fShown;
  platform::BoxAnswerer* fPrevious;
};
