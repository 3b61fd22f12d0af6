// tests/geometry/EdgeBoxTreeTest.cpp
//
// The tree's searches against the plain scan they stand for: every box from
// the last down, tested with WorldRect::Intersects. The boxes are drawn from
// values where Intersects' tolerance decides (values 1e-13 apart, near 0 and
// near large magnitudes), with infinities, NaNs and empty boxes among them,
// and the tree is grown and cut back at random between the searches.
#include "geometry/EdgeBoxTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The boxes that the scan finds, latest first, up to the one at which the
// search stops (none: it runs to the end).
std::vector<size_t> Scan(const std::vector<WorldRect>& boxes, const WorldRect& box, size_t stopAt) {
  std::vector<size_t> met;
  for (size_t edge = boxes.size(); edge-- > 0;) {
    if (box.Intersects(boxes[edge])) {
      met.push_back(edge);
      if (edge == stopAt) {
        break;
      }
    }
  }
  return met;
}

TEST(EdgeBoxTreeTest, TheExampleOfTheHeader) {
  EdgeBoxTree edges;
  edges.Append(WorldRect(WorldPoint(0, 0), WorldPoint(10, 0)));
  edges.Append(WorldRect(WorldPoint(10, 0), WorldPoint(10, 10)));
  edges.Append(WorldRect(WorldPoint(10, 10), WorldPoint(20, 10)));
  std::vector<size_t> met;
  const auto all = [&met](size_t edge) {
    met.push_back(edge);
    return false;
  };
  EXPECT_FALSE(edges.FindLatest(WorldRect(9, 5, 11, -1), all));
  EXPECT_EQ(met, (std::vector<size_t>{1, 0}));
  met.clear();
  EXPECT_TRUE(edges.FindLatest(WorldRect(9, 10, 11, -1), [&met](size_t edge) {
    met.push_back(edge);
    return edge == 1;
  }));
  EXPECT_EQ(met, (std::vector<size_t>{2, 1}));
  edges.Truncate(1);
  EXPECT_EQ(edges.Size(), 1u);
  met.clear();
  EXPECT_FALSE(edges.FindLatest(WorldRect(9, 10, 11, -1), all));
  EXPECT_EQ(met, (std::vector<size_t>{0}));
  edges.Truncate(0);
  EXPECT_FALSE(edges.FindLatest(WorldRect(9, 10, 11, -1), all));
  EXPECT_EQ(met.size(), 1u);
}

TEST(EdgeBoxTreeTest, FindsWhatTheScanFindsInItsOrder) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Values where the tolerance decides, with their neighbours 1e-13 away.
  const double edgy[] = {
      0,         1e-13,     -1e-13,    0.9e-13, 1.5e-13,           -2e-13, 1,
      1 + 1e-13, 1 - 1e-13, 1 + 2e-13, 1e6,     1e6 * (1 + 1e-13), -1e6,   -1e6 * (1 - 1e-13),
      1e300,     -1e300,    kInf,      -kInf,   std::nan("")};
  std::mt19937_64 random(17);
  const auto value = [&]() {
    const uint64_t pick = random() % 4;
    if (pick == 0) {
      return edgy[random() % std::size(edgy)];
    }
    // Mostly plain values on a small grid, so that boxes touch and overlap.
    return static_cast<double>(random() % 40) - 20 + (pick == 1 ? 0.5 : 0.0);
  };
  const auto point = [&]() { return WorldPoint(value(), value()); };
  const auto box = [&]() {
    if (random() % 20 == 0) {
      return WorldRect(); // empty
    }
    return WorldRect(point(), point());
  };

  EdgeBoxTree tree;
  std::vector<WorldRect> boxes;
  size_t searches = 0;
  size_t found = 0;
  size_t largest = 0;
  for (int step = 0; step < 20000; ++step) {
    const uint64_t action = random() % 100;
    if (action < 60) {
      boxes.push_back(box());
      tree.Append(boxes.back());
    } else if (action < 63) {
      // Mostly a loop's few edges cut off; now and then most of the tree.
      const size_t cut = random() % 10 == 0 ? boxes.size() * (random() % 100) / 100
                                            : std::min<size_t>(boxes.size(), random() % 20);
      boxes.resize(boxes.size() - cut);
      tree.Truncate(boxes.size());
    } else {
      const WorldRect query = box();
      // Stop at a random box, or at none.
      const size_t stopAt = random() % 2 == 0 ? boxes.size() : random() % (boxes.size() + 1);
      std::vector<size_t> met;
      const bool stopped = tree.FindLatest(query, [&](size_t edge) {
        met.push_back(edge);
        return edge == stopAt;
      });
      const std::vector<size_t> expected = Scan(boxes, query, stopAt);
      ASSERT_EQ(met, expected) << "step " << step;
      EXPECT_EQ(stopped, !expected.empty() && expected.back() == stopAt);
      ++searches;
      found += met.size();
    }
    ASSERT_EQ(tree.Size(), boxes.size());
    largest = std::max(largest, boxes.size());
  }
  // The searches met boxes, many of them, in a tree of four levels at most
  // (more than 8 * 8 * 8 boxes).
  EXPECT_GT(found, 10 * searches);
  EXPECT_GT(largest, size_t{512});
}

} // namespace
