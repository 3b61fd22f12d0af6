// Tests of reading sessions: every command, and mistakes with their
// positions.
#include "hostsim/session/Session.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

Command One(const std::string& line) {
  ParseError error;
  const auto session = ParseSession("activate\n" + line + "\n", &error);
  EXPECT_TRUE(session.has_value()) << line << ": " << error.message;
  if (!session || session->commands.size() != 2) {
    return Command{CommandKind::kActivate, 0, {}, {}, {}, {}};
  }
  return session->commands[1];
}

TEST(Session, EveryCommandAndItsValues) {
  struct Case {
    const char* line;
    CommandKind kind;
    // Both lists are compared whole, so a row also fixes the values the parser fills in for what
    // the line leaves out: move 1 2 gives {1, 2, 0}, action 105 gives {105, 0, 0}, and expect
    // value "Area:" 100 gives {100, 0}.
    std::vector<double> numbers;
    std::vector<std::string> strings;
  };
  // Words and prefixes become plain numbers here: scale 1:50 keeps only the 50, mode single is 1
  // and multi is 2, while key second is 1 because keys count from 0. Strings lose their quotes and
  // escapes, so the last row ends in one backslash and a space, and its # comment is dropped.
  const Case cases[] = {
      {"host version 9", CommandKind::kHostVersion, {9}, {}},
      {"units ft", CommandKind::kUnits, {}, {}},
      {"scale 1:50", CommandKind::kScale, {50}, {}},
      {"area-unit 2.5", CommandKind::kAreaUnit, {2.5}, {}},
      {"area-unit -0", CommandKind::kAreaUnit, {-0.0}, {}},
      {"view none", CommandKind::kView, {}, {}},
      {"view matrix 0 1 0 -1 0 0 0 0 1", CommandKind::kView, {0, 1, 0, -1, 0, 0, 0, 0, 1}, {}},
      {"deactivate", CommandKind::kDeactivate, {}, {}},
      {"move 1 2", CommandKind::kMove, {1, 2, 0}, {}},
      {"click 1.5 -2 3e2", CommandKind::kClick, {1.5, -2, 300}, {}},
      {"finish", CommandKind::kFinish, {}, {}},
      {"mode single", CommandKind::kMode, {1}, {}},
      {"mode multi", CommandKind::kMode, {2}, {}},
      {"modebar prefs", CommandKind::kModeBarPrefs, {}, {}},
      {"prefs", CommandKind::kPrefs, {}, {}},
      {"dialog check 6 on", CommandKind::kDialogCheck, {6}, {}},
      {"dialog ok", CommandKind::kDialogOk, {}, {}},
      {"dialog cancel", CommandKind::kDialogCancel, {}, {}},
      {"key second down", CommandKind::kKey, {1}, {}},
      {"action 105", CommandKind::kAction, {105, 0, 0}, {}},
      {"action 7 1 65537", CommandKind::kAction, {7, 1, 65537}, {}},
      {"action 1001 12", CommandKind::kAction, {1001, 12, 0}, {}},
      {"action -1 -2147483648 2147483647",
       CommandKind::kAction,
       {-1, -2147483648.0, 2147483647},
       {}},
      {"expect text \"\xE2\x88\x86X:\" \"3.00 mm\"",
       CommandKind::kExpectText,
       {},
       {"\xE2\x88\x86X:", "3.00 mm"}},
      {"expect value \"Area:\" 125 1e-9", CommandKind::kExpectValue, {125, 1e-9}, {"Area:"}},
      {"expect value \"Area:\" 100", CommandKind::kExpectValue, {100, 0}, {"Area:"}},
      {"expect layout \"X:\" \"Y:\"", CommandKind::kExpectLayout, {}, {"X:", "Y:"}},
      {"expect layout", CommandKind::kExpectLayout, {}, {}},
      {"expect result 8", CommandKind::kExpectResult, {8}, {}},
      {"expect cursor 17001", CommandKind::kExpectCursor, {17001}, {}},
      {"expect setting 409 1", CommandKind::kExpectSetting, {409, 1}, {}},
      {"expect prompt \"say \\\"hi\\\" \\\\ \" # a comment",
       CommandKind::kExpectPrompt,
       {},
       {"say \"hi\" \\ "}},
  };
  for (const Case& c : cases) {
    const Command command = One(c.line);
    EXPECT_EQ(command.kind, c.kind) << c.line;
    EXPECT_EQ(command.numbers, c.numbers) << c.line;
    EXPECT_EQ(command.strings, c.strings) << c.line;
    // One places the tested line second, and lines count from 1.
    EXPECT_EQ(command.line, 2) << c.line;
  }
  // The unit, the view and the on/off state have fields of their own, which the table does not
  // compare; a row such as units ft shows only that the kind is right and both lists are empty.
  EXPECT_EQ(One("units cm").unit->name, "cm");
  EXPECT_EQ(One("area-unit m").unit->name, "m");
  EXPECT_EQ(One("view 3d").view, ViewKind::kOblique);
  EXPECT_TRUE(One("dialog check 4 on").on);
  EXPECT_FALSE(One("key third up").on);
  // NaN is not equal to itself, so this value could not pass as a row of the table.
  EXPECT_TRUE(std::isnan(One("area-unit nan").numbers[0]));
  // The kept text starts at the first word and ends at the last one, without the indent, the #
  // comment or the spaces before it.
  EXPECT_EQ(One("  click 1 2   # placed").text, "click 1 2");
}

TEST(Session, RoutinesByNameBySelectorAndAll) {
  // Names and selectors can be mixed in one list, and the result keeps the order of the line:
  // Bn_RunDialog becomes 620, 621 stays as it is, and GetObjectType becomes 60.
  const Command command = One("host without Bn_RunDialog 621 GetObjectType");
  EXPECT_EQ(command.kind, CommandKind::kHostWithout);
  EXPECT_EQ(command.selectors, (std::vector<uint32_t>{620, 621, 60}));
  // A lower bound, not an exact count, so that adding a routine to the host does not break this
  // test.
  EXPECT_GT(One("host with all").selectors.size(), 40u);
}

TEST(Session, DrawingLinesMakeObjectsWithTheirAttributes) {
  // The attributes have five different values, so two fields filled in the wrong order would show.
  // The negative class shows that the sign is kept.
  const Command line = One("line 0 1 2 3 pen 4 weight 2 dash 1 fill 5 class -7");
  EXPECT_EQ(line.kind, CommandKind::kLine);
  EXPECT_TRUE(IsSetUp(line.kind));
  EXPECT_EQ(line.object.type, kLineType);
  EXPECT_EQ(std::get<LineShape>(line.object.shape).to.y, 3);
  const Attributes& a = line.object.attributes;
  EXPECT_EQ(a.pen, 4);
  EXPECT_EQ(a.weight, 2);
  EXPECT_EQ(a.dash, 1);
  EXPECT_EQ(a.fill, 5);
  EXPECT_EQ(a.objectClass, -7);

  // The five numbers after markers are STYLE LENGTH WIDTH START END, so the length is 20 and the
  // last 1 is atEnd. A flag may be given more than once, each time setting one more entry.
  const Command markers = One("line 0 0 1 1 markers 1 20 10 0 1 flag 420 flag 425");
  EXPECT_EQ(markers.object.attributes.markers.length, 20);
  EXPECT_EQ(markers.object.attributes.markers.atEnd, 1);
  // A flag's index is its number less 420: flag 420 sets entry 0 and flag 425 entry 5, while entry
  // 1 stays false because 421 was not named.
  EXPECT_TRUE(markers.object.attributes.flags[0]);
  EXPECT_FALSE(markers.object.attributes.flags[1]);
  EXPECT_TRUE(markers.object.attributes.flags[5]);

  // Five numbers mean a circle, whose one radius serves both axes. The shape is copied, because
  // the Command that One returns is gone at the end of the statement and a reference into it would
  // dangle.
  const auto circle = std::get<ArcShape>(One("arc 1 2 5 30 -90").object.shape);
  EXPECT_EQ(circle.radiusX, 5);
  EXPECT_EQ(circle.radiusY, 5);
  EXPECT_EQ(circle.startAngle, 30);
  EXPECT_EQ(circle.sweepAngle, -90);
  // A sixth number makes the third and fourth the two radii, here 5 and 3. The word pen ends the
  // numbers, and a sweep of 360 is the largest accepted.
  const auto ellipse = std::get<ArcShape>(One("arc 1 2 5 3 0 360 pen 1").object.shape);
  EXPECT_EQ(ellipse.radiusY, 3);
  EXPECT_EQ(ellipse.sweepAngle, 360);

  const Command polygon = One("polygon closed 0 0 4 0 4 3 fill 2");
  EXPECT_EQ(polygon.object.type, kPolygonType);
  // A reference is enough here, since polygon is a named local that outlives it.
  const auto& vertices = std::get<VertexShape>(polygon.object.shape);
  EXPECT_TRUE(vertices.closed);
  // ASSERT, not EXPECT, because the next line indexes the third vertex.
  ASSERT_EQ(vertices.vertices.size(), 3u);
  EXPECT_EQ(vertices.vertices[2].point.y, 3);
  EXPECT_FALSE(std::get<VertexShape>(One("polygon 0 0 1 1").object.shape).closed);

  const Command polyline = One("polyline 0 0 10 0 round 2.5 10 10 pen 3");
  EXPECT_EQ(polyline.object.type, kPolylineType);
  const auto& corners = std::get<VertexShape>(polyline.object.shape).vertices;
  ASSERT_EQ(corners.size(), 3u);
  // round R applies to the vertex written before it: round 2.5 follows 10 0, so corner 1 is
  // rounded, and 10 10 after it is a plain vertex of kind 0.
  EXPECT_EQ(corners[1].kind, kRoundedVertex);
  EXPECT_EQ(corners[1].radius, 2.5);
  EXPECT_EQ(corners[2].kind, 0);
  EXPECT_EQ(polyline.object.attributes.pen, 3);

  struct Case {
    const char* line;
    int16_t type;
  };
  const Case boxes[] = {{"rect 4 3 0 0", kRectangleType},
                        {"rounded-rect 0 0 4 3 1.5", kRoundedRectangleType},
                        {"oval 0 0 4 3 fill 1", kOvalType},
                        {"locus 5 6", kLocusType}};
  for (const Case& c : boxes) {
    EXPECT_EQ(One(c.line).object.type, c.type) << c.line;
  }
  // The corners may come in either order; the box is sorted, so left is the smaller of 4 and 0.
  EXPECT_EQ(std::get<BoxShape>(One("rect 4 3 0 0").object.shape).left, 0);
  // The largest radius this box allows: half its shorter side, 3 / 2 = 1.5. The table of mistakes
  // has the same radius refused for a box 2 high.
  EXPECT_EQ(std::get<BoxShape>(One("rounded-rect 0 0 4 3 1.5").object.shape).cornerRadius, 1.5);
}

TEST(Session, BlankLinesCommentsAndLineEnds) {
  ParseError error;
  const auto session =
      ParseSession("# a session\r\n\r\n   \nactivate\r\nmove 1 2 # cursor\n", &error);
  ASSERT_TRUE(session.has_value());
  ASSERT_EQ(session->commands.size(), 2u);
  EXPECT_EQ(session->commands[0].line, 4);
  EXPECT_EQ(session->commands[1].line, 5);
  EXPECT_TRUE(ParseSession("", &error).has_value());
}

TEST(Session, MistakesAreReportedAtTheirPositionWithWhatWasExpected) {
  struct Case {
    const char* text;
    int line;
    // Columns count from 1 and mark the start of the offending token. When something is missing,
    // it is the column just past the text: click 0 has 7 characters, so the missing Y is at 8. A
    // bad escape is marked at its backslash, an unclosed string at its opening quote.
    int column;
    // A part of the message is enough, as it is searched for, not compared whole.
    const char* message;
  };
  // Many rows sit one step past a limit, such as version 256, flag 419 or action 2147483648.
  // Numbers a double cannot hold are refused in both directions: 1e400 is too large, and -1e-400
  // is too close to 0 and is not rounded to it.
  const Case cases[] = {
      {"activate\nclick 0\n", 2, 8,
       "click takes X Y [Z]: expected a number for Y, found the end of the line"},
      {"activate\nmove 1 two\n", 2, 8, "move takes X Y [Z]: expected a number for Y, found 'two'"},
      {"activate\nmove 1 2 3 4\n", 2, 12,
       "move takes X Y [Z]: expected the end of the line, found '4'"},
      {"jump 3\n", 1, 1,
       "a session line: expected one of host,units,scale,area-unit,view,activate,"},
      {"host version 256\n", 1, 14,
       "host version N: the version must be a whole number from 0 to 255"},
      {"host version 1.5\n", 1, 14, "whole number"},
      {"host without Bn_Nothing\n", 1, 14, "no host routine is called 'Bn_Nothing'"},
      {"host without 4\n", 1, 14, "no host routine has the selector 4"},
      {"host without\n", 1, 13,
       "expected a routine's selector or name, or all, found the end of the line"},
      {"units yards\n", 1, 7, "expected a unit (mm|cm|m|in|ft), found 'yards'"},
      {"scale 50\n", 1, 7, "scale 1:N: expected 1: and a positive number, found '50'"},
      {"scale 1:0\n", 1, 7, "positive number"},
      {"area-unit \"cm\"\n", 1, 11, "expected a unit (mm|cm|m|in|ft) or a number, found 'cm'"},
      {"view side\n", 1, 6, "expected one of plan,3d,none,matrix, found 'side'"},
      {"view matrix 1 0 0 0 1 0 0 0\n", 1, 28,
       "view matrix takes nine numbers, rows 0 to 2: expected a number for row 2 column 2"},
      {"activate\nmode double\n", 2, 6,
       "mode single|multi: expected one of single,multi, found 'double'"},
      {"dialog check 4 yes\n", 1, 16,
       "dialog check ITEM on|off: expected one of on,off, found 'yes'"},
      {"key fourth down\n", 1, 5, "expected one of first,second,third"},
      {"action 2147483648\n", 1, 8, "the action code must be a whole number"},
      {"action 7 1 x\n", 1, 12, "action CODE [M1 [M2]]: expected a number for message2, found 'x'"},
      {"action 7 1 2 3\n", 1, 14, "action CODE [M1 [M2]]: expected the end of the line, found '3'"},
      {"expect result 0\n", 1, 1,
       "an expect line checks the last event: expected an event before it"},
      {"activate\nexpect text \"X:\"\n", 2, 17,
       "expect text \"LABEL\" \"TEXT\": expected a quoted text, found the end"},
      {"activate\nexpect text X: \"1\"\n", 2, 13, "expected a quoted label, found 'X:'"},
      {"activate\nexpect prompt \"open\n", 2, 15, "this string has no closing \""},
      {"activate\nexpect prompt \"a\\n\"\n", 2, 17, "expected \\\" or \\\\ in a string"},
      {"activate\nexpect sound 1\n", 2, 8,
       "expect takes text, value, layout, result, cursor, setting, written or prompt"},
      {"activate\nexpect setting 409 256\n", 2, 20,
       "the value must be a whole number from 0 to 255"},
      {"line 0 0 1\n", 1, 11,
       "line X1 Y1 X2 Y2 [ATTRIBUTES]: expected a number for Y2, found the end of the line"},
      {"line 0 0 1 inf\n", 1, 12, "Y2 must be a finite number"},
      {"line 0 0 1 1 colour 2\n", 1, 14,
       "attributes are fill N, pen N, weight N, dash N, class N, markers STYLE LENGTH WIDTH "
       "START END or flag N: expected one of fill,pen,weight,dash,class,markers,flag"},
      {"line 0 0 1 1 pen 40000\n", 1, 18, "the pen must be a whole number from -32768 to 32767"},
      {"line 0 0 1 1 flag 419\n", 1, 19, "the flag must be a whole number from 420 to 425"},
      {"arc 0 0 5 90\n", 1, 13, "expected a number for SWEEP, found the end of the line"},
      {"arc 0 0 5 nan 90\n", 1, 11, "the radii and angles must be finite numbers"},
      {"arc 0 0 -5 0 90\n", 1, 9, "a radius must be greater than 0"},
      {"arc 0 0 5 -2 0 90\n", 1, 11, "a radius must be"},
      {"arc 0 0 5 2 0 400\n", 1, 15, "the sweep must be from -360 to 360 degrees"},
      {"polygon closed\n", 1, 15, "expected a vertex X Y, found the end of the line"},
      {"polygon 0 0 1\n", 1, 14, "expected a number for Y, found the end of the line"},
      {"polyline 0 0 5 0 round 0 5 5\n", 1, 24, "the corner radius must be greater than 0"},
      {"rect 0 0 0 5\n", 1, 6, "the corners must differ in both X and Y"},
      {"rounded-rect 0 0 4 2 1.5\n", 1, 22, "the corner radius must be from 0 to half"},
      {"oval 0 0 4 2 3\n", 1, 14, "expected one of fill,pen"},
      {"activate\nmove 1e400 0\n", 2, 6,
       "move takes X Y [Z]: expected a number for X, found '1e400', out of the range of a double"},
      {"activate\nmove 0 -1e-400\n", 2, 8,
       "expected a number for Y, found '-1e-400', out of the range of a double"},
      {"polygon 0 0 1e400 0\n", 1, 13,
       "expected a number for X, found '1e400', out of the range of a double"},
      {"area-unit 1e999\n", 1, 11, "found '1e999', out of the range of a double"},
      {"scale 1:1e400\n", 1, 7, "found '1:1e400', out of the range of a double"},
  };
  for (const Case& c : cases) {
    // A new error for each row, so that no position or message is carried over from the row
    // before.
    ParseError error;
    EXPECT_FALSE(ParseSession(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.column, c.column) << c.text << ": " << error.message;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << ": " << error.message;
  }
}

// The offending token is shown whole, its control bytes escaped, so that
// the message is one line of text however the token was made.
TEST(Session, TheTokenOfAMistakeIsShownSafely) {
  struct Case {
    // A view with its length, made by the sv suffix: a plain C string would end at the zero byte
    // inside the first and last rows.
    std::string_view text;
    const char* message;
  };
  using namespace std::string_view_literals;
  // In the third row the carriage return is followed by another byte, not by the line feed, so it
  // is part of the token and is shown as \x0D.
  const Case cases[] = {
      {"activate\nmove 1 t\0wo\n"sv,
       "move takes X Y [Z]: expected a number for Y, found 't\\x00wo'"},
      {"units m\x1B[2J\n"sv, "found 'm\\x1B[2J'"},
      {"activate\nmode \x7Fsingle\r\x01\n"sv, "found '\\x7Fsingle\\x0D\\x01'"},
      {"host without Bn_\0\n"sv, "no host routine is called 'Bn_\\x00'"},
  };
  for (const Case& c : cases) {
    ParseError error;
    EXPECT_FALSE(ParseSession(c.text, &error).has_value());
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    // The length 5 is needed because the set starts with a zero byte; without it the string would
    // be empty and the search would find nothing in any message.
    EXPECT_EQ(error.message.find_first_of(std::string("\0\x1B\x7F\r\x01", 5)), std::string::npos)
        << error.message;
  }
}

TEST(Session, AnErrorIsWrittenFileLineColumnMessage) {
  ParseError error;
  ASSERT_FALSE(ParseSession("activate\n\nclick 0\n", &error));
  EXPECT_EQ(
      FormatParseError("s.hostsim", error),
      "s.hostsim:3:8: click takes X Y [Z]: expected a number for Y, found the end of the line");
}

} // namespace
