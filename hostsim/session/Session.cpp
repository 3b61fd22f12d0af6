// hostsim/session/Session.cpp: reading a session.
#include "hostsim/session/Session.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "hostsim/model/RoutineNames.h"
#include "hostsim/session/PrintableText.h"

namespace {

// The kind keeps a quoted "12" apart from the word 12: only a word can be read as a number or a
// choice. The text of a string is without its quotes and escapes. The column counts bytes from 1.
struct Token {
  enum class Kind { kWord, kString };
  Kind kind;
  std::string text;
  int column;
};

// Thrown inside the parser only, and caught by ParseSession.
struct Mistake {
  int column;
  std::string message;
};

// A token as a message shows it: quoted, its control characters as \xHH,
// so that the message stays one line of text whatever the token holds.
std::string Shown(std::string_view token) {
  return "'" + PrintableText(token) + "'";
}

// How a word reads as a number.
enum class NumberText { kNumber, kOutOfRange, kNotANumber };

// The word as a double in *value: a number, a number beyond the range of a
// double (1e400, 1e-400), or no number.
NumberText ReadNumber(std::string_view word, double* value) {
  // from_chars does not depend on the locale. It takes inf and nan as numbers but no leading plus
  // sign, so readers that need a finite value have to test for it.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), *value);
  // A number followed by other characters, such as 12x, stops short of the end and is no number.
  // For 1e400 the end is still the end of the word, and the error code below tells it apart.
  if (end != word.data() + word.size() || word.empty()) {
    return NumberText::kNotANumber;
  }
  return error == std::errc()                      ? NumberText::kNumber
         : error == std::errc::result_out_of_range ? NumberText::kOutOfRange
                                                   : NumberText::kNotANumber;
}

// What follows "found" for a word that was to hold a number: the word, and
// whether its number is out of range.
std::string FoundNumber(std::string_view word, std::string_view number) {
  // The number may be just a part of the word: for 1:1e400 the scale reader passes 1e400 as the
  // number while the message shows the whole word. The value itself is not used.
  double value = 0;
  return Shown(word) + (ReadNumber(number, &value) == NumberText::kOutOfRange
                            ? ", out of the range of a double"
                            : "");
}

// Splits one line into words and quoted strings; `#` outside a string starts
// a comment. *end is the column just after the last character before the
// comment.
std::vector<Token> Tokenize(std::string_view line, int* end) {
  std::vector<Token> tokens;
  size_t i = 0;
  *end = 1;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (c == '#') {
      break;
    }
    // Taken before the token is consumed, so a missing closing quote is reported where the string
    // begins and not at the end of the line.
    const int column = static_cast<int>(i) + 1;
    if (c == '"') {
      std::string text;
      ++i;
      while (true) {
        if (i >= line.size()) {
          throw Mistake{column, "this string has no closing \""};
        }
        if (line[i] == '"') {
          ++i;
          break;
        }
        if (line[i] == '\\') {
          // A backslash may stand only before a quote or another backslash. The length is tested
          // first, so a backslash that ends the line does not read past it.
          if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
            throw Mistake{static_cast<int>(i) + 1, "expected \\\" or \\\\ in a string"};
          }
          ++i;
        }
        // Also takes the character after a backslash, which is how an escaped quote gets into the
        // text without ending the string.
        text += line[i++];
      }
      tokens.push_back({Token::Kind::kString, std::move(text), column});
    } else {
      const size_t start = i;
      // A quote or # ends a word even without a blank before it: a"b" gives the word a and the
      // string b, and 5#x gives the word 5 and a comment.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#' &&
             line[i] != '"') {
        ++i;
      }
      tokens.push_back({Token::Kind::kWord, std::string(line.substr(start, i - start)), column});
    }
    *end = static_cast<int>(i) + 1;
  }
  return tokens;
}

// Reads the tokens of one command. Every reader names what it expected when
// the token is not there or not of its kind.
class LineReader {
public:
  // The end is the column that Column reports when no token is left, so a missing argument is
  // reported just after the last token.
  LineReader(std::vector<Token> tokens, int end, std::string usage)
      : fTokens(std::move(tokens)), fEnd(end), fUsage(std::move(usage)) {}

  // The usage is the prefix of the messages that follow. ReadCommand narrows it as it learns which
  // command the line holds, and readers may replace it again for their later arguments.
  void SetUsage(std::string usage) { fUsage = std::move(usage); }
  bool AtEnd() const { return fNext >= fTokens.size(); }

  // Describes the token at fNext, so a reader must call it before it steps past the token it
  // rejects. Once a token is consumed, FailAt with a saved column is the way to point back at it.
  [[noreturn]] void Fail(const std::string& expected) const {
    const std::string found =
        AtEnd() ? "the end of the line" : FoundNumber(fTokens[fNext].text, fTokens[fNext].text);
    throw Mistake{Column(), fUsage + ": expected " + expected + ", found " + found};
  }

  int Column() const { return AtEnd() ? fEnd : fTokens[fNext].column; }

  // The reference points into fTokens, which does not change after construction, so it stays valid
  // as long as the reader lives.
  const std::string& Word(const std::string& expected) {
    if (AtEnd() || fTokens[fNext].kind != Token::Kind::kWord) {
      Fail(expected);
    }
    return fTokens[fNext++].text;
  }

  // One of the words of choices ("a|b|c"), as its index.
  int Choice(std::string_view choices) {
    if (!AtEnd() && fTokens[fNext].kind == Token::Kind::kWord) {
      int index = 0;
      size_t start = 0;
      // With "single|multi" and the word multi, the first round compares single and moves start to
      // 7; the second compares multi and returns 1. After the last word start is one past the
      // length, which ends the loop.
      while (start <= choices.size()) {
        const size_t bar = std::min(choices.find('|', start), choices.size());
        if (choices.substr(start, bar - start) == fTokens[fNext].text) {
          ++fNext;
          return index;
        }
        start = bar + 1;
        ++index;
      }
    }
    std::string expected(choices);
    for (char& c : expected) {
      c = c == '|' ? ',' : c;
    }
    // Reached with fNext unmoved, so the message names the word that matched none of the choices.
    Fail("one of " + expected);
  }

  // Steps forward only when the word is a number within the range of a double. Otherwise fNext
  // still points at it and Fail can show it, with the note about the range where that is the
  // reason.
  double Number(const std::string& what) {
    double value = 0;
    if (NextIsWord() && ReadNumber(fTokens[fNext].text, &value) == NumberText::kNumber) {
      ++fNext;
      return value;
    }
    Fail("a number for " + what);
  }

  double Integer(const std::string& what, double lowest, double highest) {
    // Saved first, because Number moves on to the next token and the message must point at this
    // one.
    const int column = Column();
    const double value = Number(what);
    // Written as a negated range so that nan, for which each comparison is false, is rejected too.
    // With the range 0 to 255, 2.5 passes the range and fails the floor test, as 2 differs from
    // 2.5.
    if (!(value >= lowest && value <= highest) || std::floor(value) != value) {
      throw Mistake{column, fUsage + ": " + what + " must be a whole number from " +
                                std::to_string(static_cast<long long>(lowest)) + " to " +
                                std::to_string(static_cast<long long>(highest))};
    }
    return value;
  }

  std::string String(const std::string& what) {
    if (AtEnd() || fTokens[fNext].kind != Token::Kind::kString) {
      Fail("a quoted " + what);
    }
    return fTokens[fNext++].text;
  }

  bool NextIsString() const { return !AtEnd() && fTokens[fNext].kind == Token::Kind::kString; }
  bool NextIsWord() const { return !AtEnd() && fTokens[fNext].kind == Token::Kind::kWord; }

  bool NextIs(std::string_view word) const { return NextIsWord() && fTokens[fNext].text == word; }

  // Also for a number out of range, which Number then reports.
  bool NextIsNumber() const {
    double value = 0;
    return NextIsWord() && ReadNumber(fTokens[fNext].text, &value) != NumberText::kNotANumber;
  }

  // A number that must be finite: a coordinate, a length or an angle.
  double Finite(const std::string& what) {
    // Saved because Number has already consumed the token by the time inf or nan is found.
    const int column = Column();
    const double value = Number(what);
    if (!std::isfinite(value)) {
      FailAt(column, what + " must be a finite number");
    }
    return value;
  }

  [[noreturn]] void FailAt(int column, const std::string& message) const {
    throw Mistake{column, fUsage + ": " + message};
  }

  void End() {
    if (!AtEnd()) {
      Fail("the end of the line");
    }
  }

private:
  std::vector<Token> fTokens;
  size_t fNext = 0;
  int fEnd;
  std::string fUsage;
};

// A double holds each 32-bit integer exactly, so the range test in Integer is exact at both limits
// and the casts after it cannot overflow.
constexpr double kInt32Min = std::numeric_limits<int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<int32_t>::max();

void ReadPoint(LineReader& in, Command& command) {
  command.numbers.push_back(in.Number("X"));
  command.numbers.push_back(in.Number("Y"));
  // Z may be left out and is then 0, so numbers holds three values either way.
  command.numbers.push_back(in.AtEnd() ? 0.0 : in.Number("Z"));
}

void ReadSelectors(LineReader& in, Command& command) {
  // The test comes last, so at least one selector, name or all is required.
  do {
    const int column = in.Column();
    const std::string word = in.Word("a routine's selector or name, or all");
    if (word == "all") {
      // The routines are appended to those already read; a selector that is also named on its own
      // appears twice.
      command.selectors.insert(command.selectors.end(), AllSelectors().begin(),
                               AllSelectors().end());
      continue;
    }
    uint32_t selector = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), selector);
    // The whole word must be a number that fits 32 bits without a sign. Anything else, such as
    // 12abc, is looked up as a routine's name.
    if (error == std::errc() && end == word.data() + word.size()) {
      if (RoutineName(selector) == nullptr) {
        throw Mistake{column, "no host routine has the selector " + word};
      }
    } else if (const auto found = FindRoutine(word)) {
      selector = *found;
    } else {
      throw Mistake{column, "no host routine is called " + Shown(word)};
    }
    command.selectors.push_back(selector);
  } while (!in.AtEnd());
}

// Each command's arguments, read by the reader of its kind; a command
// without arguments reads none.
template <CommandKind Kind> void Read(LineReader&, Command&) {}

template <> void Read<CommandKind::kHostVersion>(LineReader& in, Command& command) {
  command.numbers.push_back(in.Integer("the version", 0, 255));
}

template <> void Read<CommandKind::kHostWithout>(LineReader& in, Command& command) {
  ReadSelectors(in, command);
}

template <> void Read<CommandKind::kHostWith>(LineReader& in, Command& command) {
  ReadSelectors(in, command);
}

template <> void Read<CommandKind::kUnits>(LineReader& in, Command& command) {
  const int column = in.Column();
  const std::string& name = in.Word("a unit (" + LengthUnitNames() + ")");
  command.unit = FindLengthUnit(name);
  // The pointer is null for an unknown name, and the throw keeps such a command from reaching the
  // caller. The column was saved because Word has moved on.
  if (command.unit == nullptr) {
    throw Mistake{column,
                  "units U: expected a unit (" + LengthUnitNames() + "), found " + Shown(name)};
  }
}

template <> void Read<CommandKind::kScale>(LineReader& in, Command& command) {
  const int column = in.Column();
  const std::string& word = in.Word("1:N");
  double n = 0;
  // Cuts off the leading 1: so that 1:50 leaves 50. A word with another beginning leaves an empty
  // text, which ReadNumber refuses, so both mistakes end in the same message.
  const std::string_view ratio = word.rfind("1:", 0) == 0 ? std::string_view(word).substr(2) : "";
  // The order matters: n is meaningful only once ReadNumber has succeeded. Zero, negative numbers,
  // inf and nan are all refused.
  if (ReadNumber(ratio, &n) == NumberText::kNumber && n > 0 && std::isfinite(n)) {
    command.numbers.push_back(n);
    return;
  }
  throw Mistake{column,
                "scale 1:N: expected 1: and a positive number, found " + FoundNumber(word, ratio)};
}

template <> void Read<CommandKind::kAreaUnit>(LineReader& in, Command& command) {
  if (in.NextIsWord()) {
    // A unit name, or else a number.
    const int column = in.Column();
    const std::string word = in.Word("a unit or a number");
    // The unit is tried first. A command therefore carries either a unit, with numbers empty, or a
    // null unit and one number.
    command.unit = FindLengthUnit(word);
    if (command.unit != nullptr) {
      return;
    }
    double value = 0;
    if (ReadNumber(word, &value) == NumberText::kNumber) {
      command.numbers.push_back(value);
      return;
    }
    throw Mistake{column, "area-unit U: expected a unit (" + LengthUnitNames() +
                              ") or a number, found " + FoundNumber(word, word)};
  }
  // Reached when the line has ended or a quoted string follows; no token was consumed, so Fail
  // describes the right one.
  in.Fail("a unit (" + LengthUnitNames() + ") or a number");
}

template <> void Read<CommandKind::kView>(LineReader& in, Command& command) {
  const int choice = in.Choice("plan|3d|none|matrix");
  // In the order of the words in the Choice above, whose index selects the entry; a new view needs
  // both lists changed alike.
  constexpr ViewKind kViews[] = {ViewKind::kPlan, ViewKind::kOblique, ViewKind::kNone,
                                 ViewKind::kMatrix};
  command.view = kViews[choice];
  if (command.view == ViewKind::kMatrix) {
    in.SetUsage("view matrix takes nine numbers, rows 0 to 2");
    for (int i = 0; i < 9; ++i) {
      // The nine numbers are stored row by row: the sixth, i = 5, is row 1, column 2.
      command.numbers.push_back(
          in.Number("row " + std::to_string(i / 3) + " column " + std::to_string(i % 3)));
    }
  }
}

template <> void Read<CommandKind::kMove>(LineReader& in, Command& command) {
  ReadPoint(in, command);
}

template <> void Read<CommandKind::kClick>(LineReader& in, Command& command) {
  ReadPoint(in, command);
}

template <> void Read<CommandKind::kMode>(LineReader& in, Command& command) {
  // Choice counts from 0, so single is stored as 1 and multi as 2.
  command.numbers.push_back(in.Choice("single|multi") + 1);
}

template <> void Read<CommandKind::kDialogCheck>(LineReader& in, Command& command) {
  command.numbers.push_back(in.Integer("the item", kInt32Min, kInt32Max));
  command.on = in.Choice("on|off") == 0;
}

template <> void Read<CommandKind::kKey>(LineReader& in, Command& command) {
  // The key is stored from 0: first is 0, second 1 and third 2.
  command.numbers.push_back(in.Choice("first|second|third"));
  command.on = in.Choice("down|up") == 0;
}

template <> void Read<CommandKind::kAction>(LineReader& in, Command& command) {
  command.numbers.push_back(in.Integer("the action code", kInt32Min, kInt32Max));
  // Both messages may be left out and are then 0, but message2 can be given only after message1,
  // since the arguments are told apart by position.
  command.numbers.push_back(in.AtEnd() ? 0 : in.Integer("message1", kInt32Min, kInt32Max));
  command.numbers.push_back(in.AtEnd() ? 0 : in.Integer("message2", kInt32Min, kInt32Max));
}

template <> void Read<CommandKind::kExpectText>(LineReader& in, Command& command) {
  command.strings.push_back(in.String("label"));
  command.strings.push_back(in.String("text"));
}

template <> void Read<CommandKind::kExpectValue>(LineReader& in, Command& command) {
  command.strings.push_back(in.String("label"));
  command.numbers.push_back(in.Number("the value"));
  // Without a tolerance 0 is stored, so numbers holds the value and the tolerance in either case.
  command.numbers.push_back(in.AtEnd() ? 0.0 : in.Number("the tolerance"));
}

template <> void Read<CommandKind::kExpectLayout>(LineReader& in, Command& command) {
  // No label at all is accepted and leaves strings empty.
  while (!in.AtEnd()) {
    command.strings.push_back(in.String("label"));
  }
}

template <> void Read<CommandKind::kExpectResult>(LineReader& in, Command& command) {
  command.numbers.push_back(in.Integer("the result", kInt32Min, kInt32Max));
}

template <> void Read<CommandKind::kExpectCursor>(LineReader& in, Command& command) {
  command.numbers.push_back(in.Integer("the cursor id", kInt32Min, kInt32Max));
}

void ReadSettingAndValue(LineReader& in, Command& command) {
  command.numbers.push_back(in.Integer("the setting", -32768, 32767));
  command.numbers.push_back(in.Integer("the value", 0, 255));
}

template <> void Read<CommandKind::kExpectSetting>(LineReader& in, Command& command) {
  ReadSettingAndValue(in, command);
}

template <> void Read<CommandKind::kExpectWritten>(LineReader& in, Command& command) {
  ReadSettingAndValue(in, command);
}

template <> void Read<CommandKind::kExpectPrompt>(LineReader& in, Command& command) {
  command.strings.push_back(in.String("prompt"));
}

int16_t Int16(LineReader& in, const std::string& what) {
  // The bounds are those of int16_t, so the cast loses nothing; Integer has already refused
  // fractions.
  return static_cast<int16_t>(in.Integer(what, -32768, 32767));
}

int32_t Int32(LineReader& in, const std::string& what) {
  return static_cast<int32_t>(in.Integer(what, kInt32Min, kInt32Max));
}

// Drawing: the attributes that may follow an object's shape.
void ReadAttributes(LineReader& in, Attributes& attributes) {
  // Runs until the line is used up, in whatever order the attributes come. One given twice keeps
  // its last value, while flags add up. Those not named keep what the object was built with.
  while (!in.AtEnd()) {
    in.SetUsage("attributes are fill N, pen N, weight N, dash N, class N, markers STYLE LENGTH "
                "WIDTH START END or flag N");
    // The case numbers below are positions in this list, so a word must be added at the same place
    // in both; flag, the last one, is the default case.
    switch (in.Choice("fill|pen|weight|dash|class|markers|flag")) {
    case 0:
      attributes.fill = Int32(in, "the fill");
      break;
    case 1:
      attributes.pen = Int16(in, "the pen");
      break;
    case 2:
      attributes.weight = Int16(in, "the weight");
      break;
    case 3:
      attributes.dash = Int32(in, "the dash");
      break;
    case 4:
      attributes.objectClass = Int32(in, "the class");
      break;
    case 5: {
      EndMarkers& m = attributes.markers;
      // The five values are positional and all required; each read moves to the next token, so
      // these statements must keep the order shown in the usage.
      m.style = Int16(in, "the marker style");
      m.length = Int16(in, "the marker length");
      m.width = Int16(in, "the marker width");
      m.atStart = static_cast<uint8_t>(in.Integer("the start flag", 0, 255));
      m.atEnd = static_cast<uint8_t>(in.Integer("the end flag", 0, 255));
      break;
    }
    default:
      // Flags 420 to 425 map to the indexes 0 to 5. The range given to Integer is what keeps the
      // index from going below 0 or past 5.
      attributes.flags[static_cast<size_t>(in.Integer("the flag", 420, 425)) - 420] = true;
      break;
    }
  }
}

WorldPoint ReadXY(LineReader& in, const std::string& x, const std::string& y) {
  // X is read in a statement of its own because C++ leaves the order of a call's arguments open;
  // two reads inside one call could swap X and Y.
  const double px = in.Finite(x);
  return WorldPoint(px, in.Finite(y));
}

double ReadPositive(LineReader& in, const std::string& what) {
  // Saved before the read so that a value of 0 or less is reported at its own column.
  const int column = in.Column();
  const double value = in.Finite(what);
  if (!(value > 0)) {
    in.FailAt(column, what + " must be greater than 0");
  }
  return value;
}

// Two opposite corners of a box that is neither flat nor a point.
std::pair<WorldPoint, WorldPoint> ReadBox(LineReader& in) {
  const int column = in.Column();
  const WorldPoint a = ReadXY(in, "X1", "Y1");
  const WorldPoint b = ReadXY(in, "X2", "Y2");
  // The comparison is exact: corners that differ by any amount in both X and Y are accepted, in
  // whichever order they come.
  if (a.x == b.x || a.y == b.y) {
    in.FailAt(column, "the corners must differ in both X and Y");
  }
  return {a, b};
}

// The vertices of a polygon or polyline: X Y pairs, each of a polyline's
// optionally followed by `round R`.
std::vector<Vertex> ReadVertices(LineReader& in, bool rounding) {
  std::vector<Vertex> vertices;
  // A word that is no number ends the list, which is how the attributes after it are found. A
  // number out of range still enters the loop, so that ReadXY reports it instead of the list
  // ending quietly.
  while (in.NextIsNumber()) {
    Vertex vertex{ReadXY(in, "X", "Y"), 0, 0.0};
    // For a polygon rounding is false, so round stays unread and ReadAttributes then refuses it.
    if (rounding && in.NextIs("round")) {
      // The word is already known to be there; Choice only steps past it.
      in.Choice("round");
      vertex.kind = kRoundedVertex;
      vertex.radius = ReadPositive(in, "the corner radius");
    }
    vertices.push_back(vertex);
  }
  if (vertices.empty()) {
    in.Fail("a vertex X Y");
  }
  // Tested after the whole list is read, so the column is that of the token after the last vertex,
  // or the end of the line.
  if (vertices.size() > kMaxVertices) {
    in.FailAt(in.Column(), "more than " + std::to_string(kMaxVertices) + " vertices");
  }
  return vertices;
}

// A drawing command's object: its shape, then its attributes.
void ReadObject(LineReader& in, Command& command, DrawingObject object) {
  // The caller's argument, and with it the shape's tokens, is read before this body runs, so the
  // attributes are taken from what follows the shape.
  command.object = std::move(object);
  ReadAttributes(in, command.object.attributes);
}

template <> void Read<CommandKind::kLine>(LineReader& in, Command& command) {
  // The first point is read in its own statement so that it takes the first two numbers, whatever
  // order the arguments below are evaluated in.
  const WorldPoint from = ReadXY(in, "X1", "Y1");
  ReadObject(in, command, LineObject(from, ReadXY(in, "X2", "Y2")));
}

template <> void Read<CommandKind::kArc>(LineReader& in, Command& command) {
  const WorldPoint centre = ReadXY(in, "CX", "CY");
  std::vector<double> rest;
  std::vector<int> columns;
  // Stops after four numbers; a fifth is left for ReadAttributes, which refuses it. The columns
  // are kept beside the values because the checks below run when the tokens are already consumed.
  while (in.NextIsNumber() && rest.size() < 4) {
    columns.push_back(in.Column());
    rest.push_back(in.Number("a number"));
    if (!std::isfinite(rest.back())) {
      in.FailAt(columns.back(), "the radii and angles must be finite numbers");
    }
  }
  if (rest.size() < 3) {
    // Names the first value that is missing: with only a radius given, rest holds one number and
    // START is asked for.
    in.Fail("a number for " + std::string(rest.size() < 1   ? "R"
                                          : rest.size() < 2 ? "START"
                                                            : "SWEEP"));
  }
  // Three numbers are a radius, start and sweep; four are two radii, start and sweep. So 5 0 90
  // has radii = 1, the start in rest[1] and the sweep in rest[2], while 5 3 0 90 has radii = 2 and
  // finds them in rest[2] and rest[3].
  const bool circle = rest.size() == 3;
  const size_t radii = circle ? 1 : 2;
  for (size_t i = 0; i < radii; ++i) {
    if (!(rest[i] > 0)) {
      in.FailAt(columns[i], "a radius must be greater than 0");
    }
  }
  // Both signs are allowed, and a full turn of 360 either way is still accepted.
  if (std::fabs(rest[radii + 1]) > 360) {
    in.FailAt(columns[radii + 1], "the sweep must be from -360 to 360 degrees");
  }
  ReadObject(in, command,
             ArcObject(centre, rest[0], circle ? rest[0] : rest[1], rest[radii], rest[radii + 1]));
}

// `[closed] X Y ...`: whether the outline is closed, and its vertices.
std::pair<bool, std::vector<Vertex>> ReadOutline(LineReader& in, bool rounding) {
  const bool closed = in.NextIs("closed");
  // Consumed here so that ReadVertices starts at the first number.
  if (closed) {
    in.Choice("closed");
  }
  return {closed, ReadVertices(in, rounding)};
}

template <> void Read<CommandKind::kPolygon>(LineReader& in, Command& command) {
  auto [closed, vertices] = ReadOutline(in, false);
  ReadObject(in, command, PolygonObject(std::move(vertices), closed));
}

template <> void Read<CommandKind::kPolyline>(LineReader& in, Command& command) {
  auto [closed, vertices] = ReadOutline(in, true);
  ReadObject(in, command, PolylineObject(std::move(vertices), closed));
}

template <> void Read<CommandKind::kRect>(LineReader& in, Command& command) {
  const auto [a, b] = ReadBox(in);
  ReadObject(in, command, RectangleObject(a, b));
}

template <> void Read<CommandKind::kRoundedRect>(LineReader& in, Command& command) {
  const auto [a, b] = ReadBox(in);
  const int column = in.Column();
  const double radius = in.Finite("R");
  // For a box of 10 by 4 the largest radius is 2. A radius of 0 is accepted; the absolute values
  // are needed because the corners may come in any order.
  if (!(radius >= 0) || radius > std::min(std::fabs(b.x - a.x), std::fabs(b.y - a.y)) / 2) {
    in.FailAt(column, "the corner radius must be from 0 to half the shorter side");
  }
  ReadObject(in, command, RoundedRectangleObject(a, b, radius));
}

template <> void Read<CommandKind::kOval>(LineReader& in, Command& command) {
  const auto [a, b] = ReadBox(in);
  ReadObject(in, command, OvalObject(a, b));
}

template <> void Read<CommandKind::kLocus>(LineReader& in, Command& command) {
  // The point is read while the argument is built, hence before ReadObject goes on to the
  // attributes.
  ReadObject(in, command, LocusObject(ReadXY(in, "X", "Y")));
}

// The table's rows with their readers, and its groups.
struct Row {
  CommandRow row;
  const char* usage; // null: the group's
  void (*read)(LineReader&, Command&);
};

// RowOf indexes this array by the value of the kind, so the rows must stand in the order of
// CommandKind. A kind without its own Read gets the empty template and takes no arguments. The
// specialisations must be declared above this table, because taking their address here would
// otherwise instantiate the general template first.
constexpr Row kRows[] = {
#define SESSION_COMMAND(Kind, Words, Class, Page, Usage)                                           \
  {{CommandKind::k##Kind, Words, CommandClass::k##Class, PageUse::k##Page},                        \
   Usage,                                                                                          \
   &Read<CommandKind::k##Kind>},
#include "hostsim/session/SessionCommands.def"
};

struct Group {
  std::string_view word;
  const char* usage;
};

// Each first word shared by commands of two words needs an entry here. Without one ReadCommand
// would look up the first word alone, and RowWithWords would abort.
constexpr Group kGroups[] = {
#define SESSION_GROUP(Word, Usage) {Word, Usage},
#include "hostsim/session/SessionCommands.def"
};

std::string_view FirstWord(std::string_view words) {
  return words.substr(0, words.find(' '));
}

// The words a choice is made among, in table order, each once: "a|b|c".
std::string Choices(std::string_view group) {
  std::string choices;
  for (const Row& row : kRows) {
    const std::string_view words = row.row.words;
    std::string_view word = FirstWord(words);
    if (!group.empty()) {
      if (word != group) {
        continue;
      }
      // Drops the group's word and the blank after it. A row in a group must have a second word,
      // since substr throws when the position is past the end.
      word = words.substr(group.size() + 1);
    }
    // The bars on both sides make this a comparison of whole words: with "a|bc" collected so far,
    // b is not taken for a repeat.
    if (("|" + choices + "|").find("|" + std::string(word) + "|") == std::string::npos) {
      choices += (choices.empty() ? "" : "|") + std::string(word);
    }
  }
  return choices;
}

// The index-th word of "a|b|c".
std::string_view ChoiceWord(std::string_view choices, int index) {
  // For index 1 of "a|b|c" one round removes "a|", and the text up to the next bar is b. The index
  // must come from Choice on the same list.
  for (; index > 0; --index) {
    choices.remove_prefix(choices.find('|') + 1);
  }
  return choices.substr(0, choices.find('|'));
}

// Null means that the word is a complete command by itself, with no second word to read.
const Group* GroupOf(std::string_view word) {
  for (const Group& group : kGroups) {
    if (group.word == word) {
      return &group;
    }
  }
  return nullptr;
}

const Row& RowWithWords(const std::string& words) {
  for (const Row& row : kRows) {
    if (row.row.words == words) {
      return row;
    }
  }
  std::abort(); // the choices come from the rows
}

// Reads a line in stages: the first word, the second if the first names a group, then the
// arguments through the row's reader. The usage is narrowed at each stage, so a message shows as
// much of the command as is known by then.
Command ReadCommand(LineReader& in) {
  // Built from the table on the first call and kept, since the rows are constant.
  static const std::string kFirstWords = Choices("");
  in.SetUsage("a session line");
  std::string words(ChoiceWord(kFirstWords, in.Choice(kFirstWords)));
  const Group* group = GroupOf(words);
  if (group != nullptr) {
    in.SetUsage(group->usage);
    const std::string choices = Choices(group->word);
    // Choosing among the group's own second words makes the joined text one that a row holds, as
    // RowWithWords requires.
    words += " " + std::string(ChoiceWord(choices, in.Choice(choices)));
  }
  const Row& row = RowWithWords(words);
  Command command{};
  command.kind = row.row.kind;
  // A row without a usage must belong to a group, because group is null for a command of one word.
  in.SetUsage(row.usage != nullptr ? row.usage : group->usage);
  row.read(in, command);
  // Refuses whatever the reader left over, so a surplus argument is an error and is not ignored.
  in.End();
  return command;
}

std::string Trimmed(std::string_view line, int end) {
  // The end counts from 1, hence the minus one. For "click 1 2  # x" the last token ends at column
  // 9 and end is 10, so nine characters stay, without the blanks and the comment.
  std::string_view text = line.substr(0, static_cast<size_t>(end - 1));
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

} // namespace

// Hands over each command as soon as its line is read, so when a later line is wrong the earlier
// commands have already been passed on. A false from onCommand stops the reading early and still
// counts as success; false is returned only for a mistake, with *error set.
bool ReadSession(std::string_view text, ParseError* error,
                 const std::function<bool(Command&&)>& onCommand) {
  bool sawEvent = false;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    // The last line may lack a newline: the end of the text then stands for it, and start moves
    // past the size, which ends the loop.
    const size_t newline = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, newline - start);
    start = newline + 1;
    ++lineNumber;
    // Removes the carriage return of a CRLF line end, which would otherwise become part of the
    // last word.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    Command command{};
    try {
      int end = 1;
      std::vector<Token> tokens = Tokenize(line, &end);
      if (tokens.empty()) {
        // Blank lines and lines with just a comment give no command, but they were counted above,
        // so the line numbers match the file.
        continue;
      }
      LineReader in(std::move(tokens), end, "");
      command = ReadCommand(in);
      command.line = lineNumber;
      command.text = Trimmed(line, end);
      // Any earlier event is enough, not just one on the line before, so several expect lines may
      // follow the same event.
      if (IsExpect(command.kind) && !sawEvent) {
        throw Mistake{1, "an expect line checks the last event: expected an event before it"};
      }
      sawEvent = sawEvent || IsEvent(command.kind);
    } catch (const Mistake& mistake) {
      *error = ParseError{lineNumber, mistake.column, mistake.message};
      return false;
    }
    // Called outside the try block, so the handler there covers the parsing alone.
    if (!onCommand(std::move(command))) {
      return true;
    }
  }
  return true;
}

std::optional<Session> ParseSession(std::string_view text, ParseError* error) {
  Session session;
  if (!ReadSession(text, error, [&](Command&& command) {
        session.commands.push_back(std::move(command));
        return true;
      })) {
    // The commands collected before the mistake are dropped with the local session; the caller
    // gets a whole session or none.
    return std::nullopt;
  }
  return session;
}

std::string FormatParseError(const std::string& fileName, const ParseError& error) {
  return fileName + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " +
         error.message;
}

const CommandRow& RowOf(CommandKind kind) {
  // Direct indexing without a check: it holds as long as the row at position n is the one whose
  // kind has the value n.
  return kRows[static_cast<size_t>(kind)].row;
}

bool IsSetUp(CommandKind kind) {
  const CommandClass c = RowOf(kind).commandClass;
  // Drawing commands count as set-up too, although they have a class of their own in the table.
  return c == CommandClass::kSetUp || c == CommandClass::kDrawing;
}

bool IsEvent(CommandKind kind) {
  return RowOf(kind).commandClass == CommandClass::kEvent;
}

bool IsExpect(CommandKind kind) {
  return RowOf(kind).commandClass == CommandClass::kExpect;
}
