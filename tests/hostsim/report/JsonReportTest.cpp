// Tests of the JSON Lines report: each event's object is parsed back with a
// small JSON reader and checked against the schema of docs/hostsim.md.
#include "hostsim/report/JsonReport.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "hostsim/model/NumberText.h"

namespace {

// A parsed JSON value.
struct Json {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  bool boolean = false;
  double number = 0;
  std::string text; // strings, and the number as written
  std::vector<Json> items;
  std::map<std::string, Json> members;
  std::vector<std::string> order; // member names as written

  const Json& operator[](const std::string& name) const { return members.at(name); }
  bool Has(const std::string& name) const { return members.count(name) != 0; }
};

// A strict reader for what the report writes; fails the test on anything
// else.
class Reader {
public:
  explicit Reader(const std::string& text) : fText(text) {}

  Json Document() {
    Json value = Value();
    EXPECT_EQ(fAt, fText.size()) << "text after the value";
    return value;
  }

private:
  char Peek() const { return fAt < fText.size() ? fText[fAt] : '\0'; }
  bool Take(char c) {
    if (Peek() == c) {
      ++fAt;
      return true;
    }
    return false;
  }
  bool Word(const char* word) {
    const std::string w(word);
    if (fText.compare(fAt, w.size(), w) == 0) {
      fAt += w.size();
      return true;
    }
    return false;
  }

  Json Value() {
    Json v;
    if (Word("null")) {
      return v;
    }
    if (Word("true") || Word("false")) {
      v.type = Json::Type::kBool;
      v.boolean = fText[fAt - 1] == 'e' && fText[fAt - 2] == 'u';
      return v;
    }
    if (Peek() == '"') {
      v.type = Json::Type::kString;
      v.text = String();
      return v;
    }
    if (Take('[')) {
      v.type = Json::Type::kArray;
      if (!Take(']')) {
        do {
          v.items.push_back(Value());
        } while (Take(','));
        EXPECT_TRUE(Take(']')) << "at " << fAt;
      }
      return v;
    }
    if (Take('{')) {
      v.type = Json::Type::kObject;
      if (!Take('}')) {
        do {
          const std::string name = String();
          EXPECT_TRUE(Take(':')) << "at " << fAt;
          EXPECT_EQ(v.members.count(name), 0u) << "duplicate member " << name;
          v.order.push_back(name);
          v.members[name] = Value();
        } while (Take(','));
        EXPECT_TRUE(Take('}')) << "at " << fAt;
      }
      return v;
    }
    const size_t start = fAt;
    while (std::string("-+.eE0123456789").find(Peek()) != std::string::npos && Peek() != '\0') {
      ++fAt;
    }
    EXPECT_GT(fAt, start) << "no value at " << start << " in " << fText;
    v.type = Json::Type::kNumber;
    v.text = fText.substr(start, fAt - start);
    v.number = std::strtod(v.text.c_str(), nullptr);
    return v;
  }

  std::string String() {
    std::string out;
    EXPECT_TRUE(Take('"')) << "a string at " << fAt;
    while (fAt < fText.size() && Peek() != '"') {
      char c = fText[fAt++];
      EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control character";
      if (c == '\\') {
        c = fText[fAt++];
        if (c == 'u') {
          out += static_cast<char>(std::stoi(fText.substr(fAt, 4), nullptr, 16));
          fAt += 4;
          continue;
        }
        EXPECT_TRUE(c == '"' || c == '\\') << "escape " << c;
      }
      out += c;
    }
    EXPECT_TRUE(Take('"'));
    return out;
  }

  const std::string& fText;
  size_t fAt = 0;
};

Json Parse(const std::string& text) {
  return Reader(text).Document();
}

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
  e.bar = {{1, 3, "\xE2\x88\x86X:", "3.00 mm", std::nullopt, 3.0},
           {5, 65, "%Slope:", "25.00", 25.0, std::nullopt}};
  e.modeBar = {{true, 2, {11002, 11003}}, {false, 0, {11001}}};
  e.feedback = {{WorldPoint(0, 0), WorldPoint(0.1, -2)}};
  const Json j = Parse(JsonReport(e));
  EXPECT_EQ(j.order, (std::vector<std::string>{"line", "command", "action", "name", "message1",
                                               "message2", "result", "cursor", "prompt", "settings",
                                               "bar", "modebar", "feedback", "dialogs"}));
  EXPECT_EQ(j["line"].number, 4);
  EXPECT_EQ(j["command"].text, "move 1 \"2\"");
  EXPECT_EQ(j["action"].number, 5);
  EXPECT_EQ(j["name"].text, "kToolCursor");
  EXPECT_EQ(j["message1"].number, -1);
  EXPECT_EQ(j["message2"].number, 65537);
  EXPECT_EQ(j["result"].number, 17000);
  EXPECT_EQ(j["cursor"].number, 17001);
  EXPECT_EQ(j["prompt"].text, "Click \xE2\x88\x86");
  EXPECT_EQ(j["settings"].order, (std::vector<std::string>{"-3", "409"}));
  EXPECT_EQ(j["settings"]["409"].number, 1);
  ASSERT_EQ(j["bar"].items.size(), 2u);
  const Json& field = j["bar"].items[0];
  EXPECT_EQ(field.order, (std::vector<std::string>{"index", "kind", "label", "text", "value"}));
  EXPECT_EQ(field["label"].text, "\xE2\x88\x86X:");
  EXPECT_EQ(field["value"].type, Json::Type::kNull);
  EXPECT_EQ(j["bar"].items[1]["value"].number, 25);
  EXPECT_EQ(j["modebar"].items[0]["kind"].text, "radio");
  EXPECT_EQ(j["modebar"].items[0]["selected"].number, 2);
  EXPECT_FALSE(j["modebar"].items[1].Has("selected"));
  EXPECT_EQ(j["feedback"].items[0].items[1].items[1].number, -2);
  EXPECT_TRUE(j["dialogs"].items.empty());
}

TEST(JsonReport, CursorOnlyForActionFiveAndNullsForWhatIsNotThere) {
  EventRecord e = Event(6);
  e.line = 0;
  e.prompt.reset();
  const Json j = Parse(JsonReport(e));
  EXPECT_FALSE(j.Has("cursor"));
  EXPECT_FALSE(j.Has("calls"));
  EXPECT_EQ(j["line"].type, Json::Type::kNull);
  EXPECT_EQ(j["name"].type, Json::Type::kNull);
  EXPECT_EQ(j["prompt"].type, Json::Type::kNull);
  e.traced = true;
  e.calls = {{0, "Bn_ToolPointCount() = 2"}, {1, "Bn_SetCheckBox(1, 4, 1)"}};
  const Json traced = Parse(JsonReport(e));
  ASSERT_EQ(traced["calls"].items.size(), 2u);
  EXPECT_EQ(traced["calls"].items[1]["depth"].number, 1);
  EXPECT_EQ(traced["calls"].items[1]["call"].text, "Bn_SetCheckBox(1, 4, 1)");
}

TEST(JsonReport, ValuesAreTheShortestTextThatReadsBackAndNonFiniteOnesAreStrings) {
  const double values[] = {0.1, 1.0 / 3.0, 67.38013505195957, 5e-324, 1.7976931348623157e308, -0.0,
                           125, 2.5e-7};
  for (const double value : values) {
    EventRecord e = Event(103);
    e.bar = {{1, 65, "A:", "", value, std::nullopt}};
    const Json number = Parse(JsonReport(e))["bar"].items[0]["value"];
    ASSERT_EQ(number.type, Json::Type::kNumber);
    EXPECT_EQ(number.number, value);
    EXPECT_EQ(std::signbit(number.number), std::signbit(value));
    EXPECT_EQ(number.text, ShortestText(value));
    EXPECT_LE(number.text.size(), 24u);
  }
  EXPECT_EQ(JsonNumber(0.1), "0.1");
  EXPECT_EQ(JsonNumber(std::numeric_limits<double>::quiet_NaN()), "\"nan\"");
  EXPECT_EQ(JsonNumber(std::numeric_limits<double>::infinity()), "\"inf\"");
  EXPECT_EQ(JsonNumber(-std::numeric_limits<double>::infinity()), "\"-inf\"");
}

TEST(JsonReport, StringsEscapeQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(JsonString("a\"b\\c\n\x01\xE2\x88\x86"), "\"a\\\"b\\\\c\\u000a\\u0001\xE2\x88\x86\"");
}

TEST(JsonReport, DialogsAreReportedAsShown) {
  EventRecord e = Event(8);
  Dialog d(3, "Preferences", "OK", "Cancel");
  d.AddCheckBox(6, "Calculate Area");
  d.SetFirst(6);
  d.Find(6)->checked = true;
  d.Find(6)->help = "Mark this box";
  e.dialogs = {{d, {"check 6 off", "ok"}, 1}};
  const Json dialog = Parse(JsonReport(e))["dialogs"].items.at(0);
  EXPECT_EQ(dialog["id"].number, 3);
  EXPECT_EQ(dialog["title"].text, "Preferences");
  EXPECT_EQ(dialog["result"].number, 1);
  ASSERT_EQ(dialog["answers"].items.size(), 2u);
  ASSERT_EQ(dialog["items"].items.size(), 3u);
  const Json& box = dialog["items"].items[2];
  EXPECT_EQ(box["kind"].text, "checkbox");
  EXPECT_TRUE(box["checked"].boolean);
  EXPECT_EQ(box["row"].number, 0);
  EXPECT_EQ(box["help"].text, "Mark this box");
  EXPECT_EQ(dialog["items"].items[0]["kind"].text, "default");
  EXPECT_EQ(dialog["items"].items[0]["row"].type, Json::Type::kNull);
  EXPECT_FALSE(dialog["items"].items[0].Has("checked"));
}

} // namespace
