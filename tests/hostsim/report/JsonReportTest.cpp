// Tests of the JSON Lines report: each event's object is parsed back with a
// small JSON reader and checked against the schema of docs/hostsim.md.
#include "hostsim/report/JsonReport.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The report's text parsed back, strictly (a failure to parse fails the
// test); objects keep their members in the order written.
Json Parse(const std::string& text) {
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // line turns into a test failure showing the text.
  Json value = Json::parse(text, nullptr, false);
  EXPECT_FALSE(value.is_discarded()) << text;
  return value;
}

// The names come in the order of the report, so comparing them with a list checks the order of the
// members as well as their presence.
std::vector<std::string> Members(const Json& object) {
  std::vector<std::string> names;
  for (const auto& member : object.items()) {
    names.push_back(member.key());
  }
  return names;
}

// The base event carries awkward content on purpose: quotes inside the command, a negative
// message, a prompt with a character of three UTF-8 bytes, and settings listed with the larger key
// first.
EventRecord Event(int32_t action) {
  EventRecord e{};
  e.line = 4;
  e.command = "move 1 \"2\"";
  e.action = action;
  e.message1 = -1;
  e.message2 = 65537;
  e.result = 17000;
  e.prompt = "Click \xE2\x88\x86";
  e.settings = {{409, 1}, {-3, 255}};
  return e;
}

TEST(JsonReport, TheEventObjectHasTheSchemasMembers) {
  EventRecord e = Event(5);
  e.cursor = 17001;
  // Each field fills only one of its two optional numbers. The first leaves the reported value
  // empty, so the report must show null there and not the 3.0 beside it.
  e.bar = {{1, 3, "\xE2\x88\x86X:", "3.00 mm", std::nullopt, 3.0},
           {5, 65, "%Slope:", "25.00", 25.0, std::nullopt}};
  e.modeBar = {{true, 2, {11002, 11003}}, {false, 0, {11001}}};
  e.feedback = {{WorldPoint(0, 0), WorldPoint(0.1, -2)}};
  const Json j = Parse(JsonReport(e));
  EXPECT_EQ(Members(j),
            (std::vector<std::string>{"line", "command", "action", "name", "message1", "message2",
                                      "result", "cursor", "prompt", "settings", "written", "bar",
                                      "modebar", "feedback", "dialogs"}));
  EXPECT_EQ(j["line"].get<double>(), 4);
  EXPECT_EQ(j["command"].get<std::string>(), "move 1 \"2\"");
  EXPECT_EQ(j["action"].get<double>(), 5);
  EXPECT_EQ(j["name"].get<std::string>(), "kToolCursor");
  EXPECT_EQ(j["message1"].get<double>(), -1);
  EXPECT_EQ(j["message2"].get<double>(), 65537);
  EXPECT_EQ(j["result"].get<double>(), 17000);
  EXPECT_EQ(j["cursor"].get<double>(), 17001);
  EXPECT_EQ(j["prompt"].get<std::string>(), "Click \xE2\x88\x86");
  // Setting numbers become member names, with -3 ahead of 409 although the event lists them the
  // other way round.
  EXPECT_EQ(Members(j["settings"]), (std::vector<std::string>{"-3", "409"}));
  EXPECT_EQ(j["settings"]["409"].get<double>(), 1);
  ASSERT_EQ(j["bar"].size(), 2u);
  const Json& field = j["bar"][0];
  EXPECT_EQ(Members(field), (std::vector<std::string>{"index", "kind", "label", "text", "value"}));
  EXPECT_EQ(field["label"].get<std::string>(), "\xE2\x88\x86X:");
  EXPECT_EQ(field["value"].is_null(), true);
  EXPECT_EQ(j["bar"][1]["value"].get<double>(), 25);
  EXPECT_EQ(j["modebar"][0]["kind"].get<std::string>(), "radio");
  EXPECT_EQ(j["modebar"][0]["selected"].get<double>(), 2);
  // Only a radio group has a selection, so the other group leaves the member out instead of
  // writing 0 or null.
  EXPECT_FALSE(j["modebar"][1].contains("selected"));
  // Feedback nests as line, point, coordinate: this is the y of the first line's second point.
  EXPECT_EQ(j["feedback"][0][1][1].get<double>(), -2);
  EXPECT_TRUE(j["dialogs"].empty());
}

TEST(JsonReport, CursorOnlyForActionFiveAndNullsForWhatIsNotThere) {
  EventRecord e = Event(6);
  e.line = 0;
  e.prompt.reset();
  const Json j = Parse(JsonReport(e));
  EXPECT_FALSE(j.contains("cursor"));
  EXPECT_FALSE(j.contains("calls"));
  EXPECT_EQ(j["line"].is_null(), true);
  EXPECT_EQ(j["name"].is_null(), true);
  EXPECT_EQ(j["prompt"].is_null(), true);
  // The flag is set along with the calls; the untraced event above has no calls member at all, not
  // an empty list.
  e.traced = true;
  e.calls = {{0, "Bn_ToolPointCount() = 2"}, {1, "Bn_SetCheckBox(1, 4, 1)"}};
  const Json traced = Parse(JsonReport(e));
  ASSERT_EQ(traced["calls"].size(), 2u);
  EXPECT_EQ(traced["calls"][1]["depth"].get<double>(), 1);
  EXPECT_EQ(traced["calls"][1]["call"].get<std::string>(), "Bn_SetCheckBox(1, 4, 1)");
}

// The text of the bar's one value in the report.
std::string ValueText(double value) {
  EventRecord e = Event(103);
  e.bar = {{1, 65, "A:", "", value, std::nullopt}};
  const std::string text = JsonReport(e);
  // The 8 skips the characters of "value": with its quotes and colon. The value is the field's
  // last member, so the next closing brace ends it. Cutting the raw text shows how the number is
  // spelled, which parsing would hide.
  const size_t at = text.find("\"value\":") + 8;
  return text.substr(at, text.find('}', at) - at);
}

TEST(JsonReport, ValuesReadBackToTheSameDoubleAndNonFiniteOnesAreStrings) {
  // The list holds the smallest subnormal and the largest finite double, negative zero, and 2^52 +
  // 1 negated, an integer that loses its last digit if written with too few digits.
  const double values[] = {0.1, 1.0 / 3.0, 67.38013505195957,  5e-324, 1.7976931348623157e308, -0.0,
                           125, 2.5e-7,    -4503599627370497.0};
  for (const double value : values) {
    const std::string text = ValueText(value);
    const Json number = Parse(text);
    ASSERT_TRUE(number.is_number()) << text;
    EXPECT_EQ(number.get<double>(), value) << text;
    // -0.0 == 0.0 is true, so only the sign bit shows that the minus survived.
    EXPECT_EQ(std::signbit(number.get<double>()), std::signbit(value)) << text;
    // The longest case is a sign, 17 digits, a point and an exponent such as e+308: 1 + 17 + 1 + 5
    // = 24.
    EXPECT_LE(text.size(), 24u);
  }
  // Integers without a fraction, as the shortest text has them.
  EXPECT_EQ(ValueText(125), "125");
  EXPECT_EQ(ValueText(-4503599627370497.0), "-4503599627370497");
  EXPECT_EQ(ValueText(0.1), "0.1");
  // JSON has no number for NaN or the infinities; written bare, they would make the whole line
  // unparsable.
  EXPECT_EQ(JsonText(JsonNumber(std::numeric_limits<double>::quiet_NaN())), "\"nan\"");
  EXPECT_EQ(JsonText(JsonNumber(std::numeric_limits<double>::infinity())), "\"inf\"");
  EXPECT_EQ(JsonText(JsonNumber(-std::numeric_limits<double>::infinity())), "\"-inf\"");
}

TEST(JsonReport, StringsEscapeQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(JsonText("a\"b\\c\n\x01\xE2\x88\x86"), "\"a\\\"b\\\\c\\n\\u0001\xE2\x88\x86\"");
}

// Bytes that are no UTF-8 (a session's own text, a plug-in's message) never
// make the line invalid: each becomes U+FFFD.
TEST(JsonReport, TheTextIsValidUtf8WhateverTheBytes) {
  EventRecord e = Event(5);
  // FF never occurs in UTF-8, C3 lacks its second byte, and 80 continues nothing, so each is
  // replaced by itself. The literal is split before b because b is a hex digit and would otherwise
  // be read into the escape.
  e.command = "expect text \"\xFF\xC3\" \"a\x80"
              "b\"";
  // A sequence cut off after two of its three bytes becomes one U+FFFD, not two.
  e.prompt = std::string("\xE2\x88", 2);
  const std::string text = JsonReport(e);
  const Json j = Parse(text);
  EXPECT_EQ(j["command"].get<std::string>(),
            "expect text \"\xEF\xBF\xBD\xEF\xBF\xBD\" \"a\xEF\xBF\xBD"
            "b\"");
  EXPECT_EQ(j["prompt"].get<std::string>(), "\xEF\xBF\xBD");
}

TEST(JsonReport, DialogsAreReportedAsShown) {
  EventRecord e = Event(8);
  Dialog d(3, "Preferences", "OK", "Cancel");
  d.AddCheckBox(6, "Calculate Area");
  d.SetFirst(6);
  d.Find(6)->checked = true;
  d.Find(6)->help = "Mark this box";
  // The answers switch the box off, yet the report must still say checked: it writes the dialog as
  // stored and does not apply the answers to it.
  e.dialogs = {{d, {"check 6 off", "ok"}, 1}};
  const Json dialog = Parse(JsonReport(e))["dialogs"].at(0);
  EXPECT_EQ(dialog["id"].get<double>(), 3);
  EXPECT_EQ(dialog["title"].get<std::string>(), "Preferences");
  EXPECT_EQ(dialog["result"].get<double>(), 1);
  ASSERT_EQ(dialog["answers"].size(), 2u);
  ASSERT_EQ(dialog["items"].size(), 3u);
  // The two buttons given to the constructor come first, so the added check box is the third item.
  // The default button has a null row and no checked member.
  const Json& box = dialog["items"][2];
  EXPECT_EQ(box["kind"].get<std::string>(), "checkbox");
  EXPECT_TRUE(box["checked"].get<bool>());
  EXPECT_EQ(box["row"].get<double>(), 0);
  EXPECT_EQ(box["help"].get<std::string>(), "Mark this box");
  EXPECT_EQ(dialog["items"][0]["kind"].get<std::string>(), "default");
  EXPECT_EQ(dialog["items"][0]["row"].is_null(), true);
  EXPECT_FALSE(dialog["items"][0].contains("checked"));
}

} // namespace
