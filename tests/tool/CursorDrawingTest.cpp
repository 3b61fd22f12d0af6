// The cursor drawings hold exactly the pixels the tool's cursors have.
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Pixels = std::set<std::pair<int, int>>; // (column, row)

// Collects the '#' cells of a drawing of 32 rows by 32 columns, with (0, 0) at the top left. A
// file that can't be opened yields no lines, so it fails the row count at the end instead of
// passing as an empty drawing.
Pixels ReadDrawing(const std::string& path) {
  std::ifstream in(path);
  Pixels black;
  std::string line;
  int row = 0;
  while (std::getline(in, line)) {
    // Comment lines don't count as rows. A pixel row must therefore not begin with '#' and a
    // space, as it would be skipped too.
    if (line.rfind("# ", 0) == 0) {
      continue;
    }
    EXPECT_EQ(line.size(), 32u) << path << " row " << row;
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      if (line[column] == '#') {
        black.insert({column, row});
      }
    }
    ++row;
  }
  EXPECT_EQ(row, 32) << path;
  return black;
}

// The slanting ruler at the lower right, shared by both cursors.
Pixels Ruler() {
  return {{28, 20}, {27, 21}, {29, 21}, {26, 22}, {30, 22}, {25, 23}, {27, 23}, {29, 23},
          {24, 24}, {28, 24}, {23, 25}, {25, 25}, {27, 25}, {22, 26}, {26, 26}, {21, 27},
          {23, 27}, {25, 27}, {20, 28}, {24, 28}, {21, 29}, {23, 29}, {22, 30}};
}

TEST(CursorDrawing, TwoDimensionalCrossAndRuler) {
  Pixels expected = Ruler();
  // Each pass sets one pixel in each of four arms. They cover 9 to 13 and 17 to 21, which leaves
  // 14 to 16 open around the centre (15, 15).
  for (int i = 9; i <= 13; ++i) {
    expected.insert({15, i});
    expected.insert({15, i + 8});
    expected.insert({i, 15});
    expected.insert({i + 8, 15});
  }
  EXPECT_EQ(ReadDrawing(TAPELINE_CURSOR_DIR "/Cursor2D.txt"), expected);
}

TEST(CursorDrawing, ThreeDimensionalArmsAndRuler) {
  Pixels expected = Ruler();
  // One arm goes straight up in column 15; the other two run diagonally from (13, 17) to (9, 21)
  // and from (17, 17) to (21, 21).
  for (int i = 0; i < 5; ++i) {
    expected.insert({15, 9 + i});
    expected.insert({13 - i, 17 + i});
    expected.insert({17 + i, 17 + i});
  }
  EXPECT_EQ(ReadDrawing(TAPELINE_CURSOR_DIR "/Cursor3D.txt"), expected);
}

} // namespace
