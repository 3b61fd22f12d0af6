// Tests of the picture's drawing: each object in its pen, weight, dash and
// fill, the view fitted to the objects as well as to the path, the bars
// whole and their icons drawn, the grid and the scale, and a well-formed
// document whatever the plug-in's texts and numbers.
#include "hostsim/report/SvgPicture.h"

#include <cmath>
#include <limits>
#include <regex>

#include <gtest/gtest.h>

#include "hostsim/report/ModeBarIcons.h"

namespace {

// Draws small host models with SvgPicture and searches the returned text for elements, attributes
// and numbers, since the picture is one string. The model supplies objects, points, cursor and
// mode bar; an optional event adds the bar's fields and the prompt, and tests that need neither
// pass null. The helpers below read sizes from the svg element, check the text byte by byte and
// build such events. Counting resumes one character after each hit, so overlapping matches would
// count too.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(SvgPicture, DrawsEachObjectInItsAttributes) {
  HostModel model;
  DrawingObject oval = OvalObject(WorldPoint(0, 0), WorldPoint(40, 20));
  oval.attributes.fill = 2;
  oval.attributes.pen = 3;
  oval.attributes.weight = 4;
  model.drawing.Add(oval);
  DrawingObject line = LineObject(WorldPoint(0, 0), WorldPoint(100, 0));
  line.attributes.dash = 1;
  model.drawing.Add(line);
  model.drawing.Add(LocusObject(WorldPoint(50, 50)));
  const std::string svg = SvgPicture(model, nullptr, nullptr);
  // The oval is closed and becomes a polygon, the line is open and becomes a polyline.
  EXPECT_EQ(Count(svg, "<polygon "), 1u);
  EXPECT_EQ(Count(svg, "<polyline "), 1u);
  // Fill 2 gives the green at a quarter of full opacity, pen 3 the blue stroke, and weight 4 the
  // width 4.00. The attributes are matched as one string, so their order and number format matter
  // too.
  EXPECT_NE(
      svg.find("fill=\"#27ae60\" fill-opacity=\"0.25\" stroke=\"#2e6fd0\" stroke-width=\"4.00\""),
      std::string::npos);
  // Only the dash was set on the line, so the rest shows the defaults: no fill, a black stroke and
  // a width of 1.
  EXPECT_NE(
      svg.find("fill=\"none\" stroke=\"#000000\" stroke-width=\"1.00\" stroke-dasharray=\"8 4\""),
      std::string::npos);
  // The locus is a cross of two lines, besides the cursor's.
  EXPECT_EQ(Count(svg, "<line "), 4u);
}

TEST(SvgPicture, FitsTheObjectsIntoThePicture) {
  HostModel model;
  // The model has no placed points, so the view must be fitted to this object, 14000 by 8000 units
  // in size.
  model.drawing.Add(LineObject(WorldPoint(-5000, -5000), WorldPoint(9000, 3000)));
  const std::string svg = SvgPicture(model, nullptr, nullptr);
  const std::regex point("points=\"([-0-9.]+),([-0-9.]+) ([-0-9.]+),([-0-9.]+)\"");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(svg, match, point)) << svg;
  // The groups are x and y of the first point, then of the second; group 0 is the whole match and
  // holds no number to convert.
  for (size_t i = 1; i <= 4; ++i) {
    const double value = std::stod(match[i].str());
    EXPECT_GE(value, 0) << match[0];
    EXPECT_LE(value, 800) << match[0];
  }
}

// A width or height attribute of the svg element.
double SvgSize(const std::string& svg, const char* name) {
  std::smatch match;
  // Excluding > keeps the search inside the svg element's own tag, so the width of a later rect
  // cannot match.
  const std::regex size(std::string("<svg [^>]*") + name + "=\"([0-9.]+)\"");
  EXPECT_TRUE(std::regex_search(svg, match, size)) << svg.substr(0, 200);
  return match.empty() ? 0 : std::stod(match[1].str());
}

// Whether the text is UTF-8 with only the characters XML 1.0 allows.
bool IsXmlText(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length. C0 and C1 could only begin overlong forms and F5 and above
    // would exceed U+10FFFF, so they get 0, as do stray continuation bytes.
    const int length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
    // Checked before the continuation bytes are read, so a sequence cut off at the end of the text
    // is never indexed past it.
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      return false;
    }
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      c = (c << 6) | (next & 0x3F);
    }
    // A character must use its shortest form: E0 80 80 passes the lead and continuation checks but
    // decodes to 0, below the 0x800 that three bytes require.
    const bool shortest = length == 1 || c >= (length == 2   ? 0x80u
                                               : length == 3 ? 0x800u
                                                             : 0x10000u);
    // Surrogates, U+FFFE, U+FFFF and control characters other than tab, newline and carriage
    // return are not allowed in XML 1.0, even when correctly encoded.
    if (!shortest || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) || c == 0xFFFE || c == 0xFFFF ||
        (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
      return false;
    }
    i += static_cast<size_t>(length);
  }
  return true;
}

EventRecord EventWith(std::vector<ShownField> bar, std::optional<std::string> prompt) {
  EventRecord event{};
  event.bar = std::move(bar);
  event.prompt = std::move(prompt);
  return event;
}

TEST(SvgPicture, IsWellFormedWhateverBytesTheTextsHold) {
  HostModel model;
  // The explicit lengths keep the zero byte inside the text, where a plain literal would end. The
  // second field holds an encoded surrogate, U+FFFF and a value just above U+10FFFF.
  const EventRecord event = EventWith(
      {{1, 65, std::string("\x01L\xFF\xC0\xAF:", 6), std::string("a\0b\x1B<&>\"", 8), {}, {}},
       {2, 65, "\xED\xA0\x80\xEF\xBF\xBF", "\xF4\x90\x80\x80", {}, {}}},
      std::string("Click\x07 \xE2\x82 here\x7F", 15));
  const std::string svg = SvgPicture(model, &event, nullptr);
  EXPECT_TRUE(IsXmlText(svg)) << svg;
  // The control byte in front of the L is replaced, not dropped.
  EXPECT_NE(svg.find("\xEF\xBF\xBDL"), std::string::npos) << svg;
  EXPECT_NE(svg.find("&lt;&amp;&gt;&quot;"), std::string::npos) << svg;
}

TEST(SvgPicture, DrawsNothingAtCoordinatesThatAreNotFinite) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  HostModel model;
  model.cursor = WorldPoint3(kNaN, 0, 0);
  // One of the three points is infinite, and so is one end of the feedback line, so finite and
  // non-finite coordinates meet in the same picture and in the same line.
  model.placed = {WorldPoint3(0, 0, 0), WorldPoint3(kInfinity, 1, 0), WorldPoint3(5, 5, 0)};
  model.feedback = {{WorldPoint(0, 0), WorldPoint(-kInfinity, 0)}};
  const std::string svg = SvgPicture(model, nullptr, nullptr);
  // A number printed from a non-finite double would contain one of these words, wherever it stood
  // in the document.
  EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
  // The finite points are still drawn.
  EXPECT_EQ(Count(svg, "class=\"point\""), 2u) << svg;
}

TEST(SvgPicture, IsAsWideAsItsBarsAndDrawsTheModeBarsIcons) {
  HostModel model;
  model.modeBar = {{true, 2, {11002, 11003}}, {false, 0, {11001}}, {false, 0, {4711}}};
  std::vector<ShownField> bar;
  for (const char* label :
       {"∆X:", "∆Y:", "∆Z:", "L:", "Azim:", "Elev:", "3DPerimeter:", "∆I:", "∆J:", "∆K:"}) {
    // The index is taken from the size before the push, so the fields are numbered from 1 to 10.
    bar.push_back({static_cast<int16_t>(bar.size() + 1), 65, label, "-12345.67 mm", {}, {}});
  }
  const EventRecord event = EventWith(bar, std::nullopt);
  const std::string svg = SvgPicture(model, &event, nullptr);
  // Every field is inside the picture.
  const std::regex field("<rect x=\"([0-9.]+)\" y=\"40.00\" width=\"([0-9.]+)\"");
  double right = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), field); it != std::sregex_iterator();
       ++it) {
    // The right edge of a field is its x plus its width; the largest one is the end of the bar.
    right = std::max(right, std::stod((*it)[1].str()) + std::stod((*it)[2].str()));
  }
  // This shows that the bar really is wider than 800; otherwise the next check could pass without
  // the picture having grown.
  EXPECT_GT(right, 800);
  EXPECT_LE(right, SvgSize(svg, "width"));
  EXPECT_NE(svg.find("-12345.67 mm"), std::string::npos);
  // The icons as the page draws them, an unknown one by its number.
  for (const int32_t id : {11001, 11002, 11003}) {
    EXPECT_NE(svg.find(FindModeBarIcon(id)->svg), std::string::npos) << id;
  }
  // The shared prefix covers all three known icons at once.
  EXPECT_EQ(svg.find("icon 1100"), std::string::npos);
  EXPECT_NE(svg.find(">4711</text>"), std::string::npos);
}

TEST(SvgPicture, DrawsTheGridAndTheScaleOfTheDocumentUnit) {
  HostModel model;
  model.unit = FindLengthUnit("cm");
  model.placed = {WorldPoint3(0, 0, 0), WorldPoint3(100, 0, 0)};
  model.cursor = WorldPoint3(100, 50, 0);
  const std::string svg = SvgPicture(model, nullptr, nullptr);
  // A step of 1, 2 or 5 times a power of ten, at least 12 pixels.
  std::smatch match;
  // The captured numbers are the length of the scale bar and the grid step, both in the document's
  // unit. Here the bar of 10 cm spans five grid steps of 2 cm.
  ASSERT_TRUE(std::regex_search(svg, match, std::regex(R"(>(\d+) cm   \(grid (\d+) cm\)<)")))
      << svg;
  EXPECT_EQ(match[1].str(), "10");
  EXPECT_EQ(match[2].str(), "2");
  EXPECT_NE(svg.find("class=\"grid\""), std::string::npos);
  EXPECT_NE(svg.find("class=\"axes\""), std::string::npos);
}

} // namespace
