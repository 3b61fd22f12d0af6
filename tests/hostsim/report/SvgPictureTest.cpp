// Tests of the picture's drawing: each object in its pen, weight, dash and
// fill, and the view fitted to the objects as well as to the path.
#include "hostsim/report/SvgPicture.h"

#include <regex>

#include <gtest/gtest.h>

namespace {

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
  EXPECT_EQ(Count(svg, "<polygon "), 1u);
  EXPECT_EQ(Count(svg, "<polyline "), 1u);
  EXPECT_NE(
      svg.find("fill=\"#27ae60\" fill-opacity=\"0.25\" stroke=\"#2e6fd0\" stroke-width=\"4.00\""),
      std::string::npos);
  EXPECT_NE(
      svg.find("fill=\"none\" stroke=\"#000000\" stroke-width=\"1.00\" stroke-dasharray=\"8 4\""),
      std::string::npos);
  // The locus is a cross of two lines, besides the cursor's.
  EXPECT_EQ(Count(svg, "<line "), 4u);
}

TEST(SvgPicture, FitsTheObjectsIntoThePicture) {
  HostModel model;
  model.drawing.Add(LineObject(WorldPoint(-5000, -5000), WorldPoint(9000, 3000)));
  const std::string svg = SvgPicture(model, nullptr, nullptr);
  const std::regex point("points=\"([-0-9.]+),([-0-9.]+) ([-0-9.]+),([-0-9.]+)\"");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(svg, match, point)) << svg;
  for (size_t i = 1; i <= 4; ++i) {
    const double value = std::stod(match[i].str());
    EXPECT_GE(value, 0) << match[0];
    EXPECT_LE(value, 800) << match[0];
  }
}

} // namespace
