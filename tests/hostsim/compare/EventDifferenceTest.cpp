// Tests of the first difference between two events as the reports write
// them: which member is named, in what order, how numbers, their texts and
// missing members and elements compare.
#include "hostsim/compare/EventDifference.h"

#include <gtest/gtest.h>

namespace {

Json Parsed(const char* text) {
  return Json::parse(text);
}

// Members are taken in the order they are written: with result and prompt both different, result
// is named, though prompt comes first in the alphabet.
TEST(EventDifference, NamesTheFirstMemberThatDiffers) {
  struct Case {
    const char* a;
    const char* b;
    // The largest distance between two floating-point numbers that still counts as equal.
    // 3.3333333333333335 and 3.333333333333334 are neighbouring doubles, so they differ at 0 and
    // agree at 1. Integers ignore it: 9007199254740993 does not fit a double and would round to
    // its neighbour.
    uint64_t ulps;
    const char* field; // null: no difference
    // Empty where no distance applies: texts, integers, missing members, a NaN, or infinities of
    // opposite sign. Infinity is one step from the largest double, and 0 is one step from -0.0.
    // The texts inf and nan count as numbers under value but not under label.
    std::optional<uint64_t> distance;
  } const cases[] = {
      {R"({"result":0,"prompt":"p"})", R"({"result":0,"prompt":"p"})", 0, nullptr, {}},
      {R"({"result":0,"prompt":"p"})", R"({"result":8,"prompt":"q"})", 0, "result", {}},
      {R"({"result":0,"prompt":"p"})", R"({"result":0,"prompt":null})", 0, "prompt", {}},
      // The settings held are left out, those written are not.
      {R"({"settings":{"409":1},"written":{}})",
       R"({"settings":{"409":0},"written":{}})",
       0,
       nullptr,
       {}},
      {R"({"written":{"409":1}})", R"({"written":{"409":0}})", 0, "written.409", {}},
      {R"({"written":{"409":1}})", R"({"written":{}})", 0, "written.409", {}},
      {R"({"written":{}})", R"({"written":{"409":1}})", 0, "written.409", {}},
      // Numbers, within the tolerance or not.
      {R"({"bar":[{"value":3.3333333333333335}]})", R"({"bar":[{"value":3.333333333333334}]})", 0,
       "bar[0].value", 1},
      {R"({"bar":[{"value":3.3333333333333335}]})",
       R"({"bar":[{"value":3.333333333333334}]})",
       1,
       nullptr,
       {}},
      {R"({"bar":[{"value":3}]})", R"({"bar":[{"value":3.0000000000000004}]})", 0, "bar[0].value",
       1},
      {R"({"bar":[{"value":0}]})", R"({"bar":[{"value":-0.0}]})", 0, "bar[0].value", 1},
      {R"({"feedback":[[[0,1],[2,3]]]})", R"({"feedback":[[[0,1],[2,3.0000000000000004]]]})", 0,
       "feedback[0][1][1]", 1},
      // NaNs and infinities as the reports write them.
      {R"({"value":"nan"})", R"({"value":"nan"})", 0, nullptr, {}},
      {R"({"value":"nan"})", R"({"value":1})", 5, "value", {}},
      {R"({"value":"inf"})", R"({"value":1.7976931348623157e308})", 0, "value", 1},
      {R"({"value":"-inf"})", R"({"value":"inf"})", 0, "value", {}},
      {R"({"label":"inf"})", R"({"label":"nan"})", 1000, "label", {}},
      // Integers exactly, whatever the tolerance.
      {R"({"hostCalls":9007199254740993})",
       R"({"hostCalls":9007199254740992})",
       10,
       "hostCalls",
       {}},
      // Members and elements one of them lacks.
      {R"({"result":0,"cursor":17000})", R"({"result":0})", 0, "cursor", {}},
      {R"({"result":0})", R"({"result":0,"cursor":17000})", 0, "cursor", {}},
      {R"({"bar":[{"label":"A:"},{"label":"B:"}]})",
       R"({"bar":[{"label":"A:"}]})",
       0,
       "bar[1]",
       {}},
      {R"({"dialogs":[{"items":[{"label":"x"},{"label":"y"}]}]})",
       R"({"dialogs":[{"items":[{"label":"x"},{"label":"z"}]}]})",
       0,
       "dialogs[0].items[1].label",
       {}},
      // The first in the members' order.
      {R"({"result":0,"bar":[{"text":"1"}],"hostCalls":5})",
       R"({"result":0,"bar":[{"text":"2"}],"hostCalls":6})",
       0,
       "bar[0].text",
       {}},
  };
  for (const Case& c : cases) {
    const auto difference = FirstEventDifference(Parsed(c.a), Parsed(c.b), c.ulps);
    if (c.field == nullptr) {
      EXPECT_EQ(difference, std::nullopt) << c.a << " and " << c.b;
      // Without a difference there is nothing to dereference below.
      continue;
    }
    ASSERT_TRUE(difference.has_value()) << c.a << " and " << c.b;
    EXPECT_EQ(difference->field, c.field) << c.a << " and " << c.b;
    // The optionals are compared whole, so a distance given where none is expected fails too.
    EXPECT_EQ(difference->ulps, c.distance) << c.a << " and " << c.b;
  }
}

TEST(EventDifference, GivesBothValuesOrNoneForAMissingOne) {
  const auto number = FirstEventDifference(Parsed(R"({"bar":[{"value":3.3333333333333335}]})"),
                                           Parsed(R"({"bar":[{"value":3.333333333333334}]})"), 0);
  ASSERT_TRUE(number.has_value());
  // The text has enough digits to tell neighbouring doubles apart; rounded to fewer, both values
  // would look the same.
  EXPECT_EQ(ValueText(number->a), "3.3333333333333335");
  EXPECT_EQ(ValueText(number->b), "3.333333333333334");

  const auto missing =
      FirstEventDifference(Parsed(R"({"bar":[{"label":"A:"}]})"), Parsed(R"({"bar":[]})"), 0);
  ASSERT_TRUE(missing.has_value());
  // The element that b lacks is reported whole, as a's value, not member by member.
  EXPECT_EQ(ValueText(missing->a), R"({"label":"A:"})");
  EXPECT_EQ(missing->b, std::nullopt);
  // A missing value still gives a text, so a report can print either side without checking first.
  EXPECT_EQ(ValueText(missing->b), "(none)");

  const auto text =
      FirstEventDifference(Parsed(R"({"label":"Area:"})"), Parsed(R"({"label":"Aera:"})"), 0);
  ASSERT_TRUE(text.has_value());
  // A string keeps its quotes, which sets the text "1" apart from the number 1.
  EXPECT_EQ(ValueText(text->a), "\"Area:\"");
}

} // namespace
