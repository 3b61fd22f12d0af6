// geometry/EdgeBoxTree.cpp: the tree of edge boxes, grown at its end and cut
// back.
#include "geometry/EdgeBoxTree.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Intersects takes two values as meeting when they lie within NearlyEqual's
// tolerance: 1e-13 apart, or 1e-13 of the larger magnitude, which is at most
// 1e-13 / (1 - 1e-13) of either. A node is passed over only when its extent
// lies farther than twice that from the box, so that no rounding of either
// test can pass over a box that meets.
constexpr double kReachTolerance = 2 * kNearlyEqualEpsilon;

double Slack(double value) {
  return kReachTolerance * std::max(1.0, std::fabs(value));
}

} // namespace

void EdgeBoxTree::Extent::Merge(const Extent& other) {
  left = std::min(left, other.left);
  bottom = std::min(bottom, other.bottom);
  right = std::max(right, other.right);
  top = std::max(top, other.top);
}

void EdgeBoxTree::Extent::Merge(const WorldRect& box) {
  // An empty box meets nothing; one that is not holds no NaN.
  if (box.IsEmpty(true)) {
    return;
  }
  const double sides[] = {box.Left(), box.Bottom(), box.Right(), box.Top()};
  if (std::any_of(std::begin(sides), std::end(sides), [](double v) { return std::isinf(v); })) {
    // NearlyEqual takes an infinity as near every finite value, so a box
    // with an infinite side may meet any box: its node is never passed over.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    Merge(Extent{-kInf, -kInf, kInf, kInf});
    return;
  }
  Merge(Extent{sides[0], sides[1], sides[2], sides[3]});
}

EdgeBoxTree::Extent EdgeBoxTree::Reach(const WorldRect& box) {
  return Extent{box.Left() - Slack(box.Left()), box.Bottom() - Slack(box.Bottom()),
                box.Right() + Slack(box.Right()), box.Top() + Slack(box.Top())};
}

bool EdgeBoxTree::MayMeet(const Extent& node, const Extent& reach) {
  // Written as the tests that pass a node over, so that a NaN in the reach
  // (an infinite box) passes over nothing.
  return !(node.left > reach.right || node.right < reach.left || node.bottom > reach.top ||
           node.top < reach.bottom);
}

EdgeBoxTree::Extent EdgeBoxTree::Gather(size_t level, size_t node) const {
  Extent extent;
  const size_t first = node * kFanOut;
  const size_t end = std::min(first + kFanOut, Below(level));
  for (size_t child = first; child < end; ++child) {
    if (level == 0) {
      extent.Merge(fBoxes[child]);
    } else {
      extent.Merge(fLevels[level - 1][child]);
    }
  }
  return extent;
}

void EdgeBoxTree::Append(const WorldRect& box) {
  fBoxes.push_back(box);
  Extent extent;
  extent.Merge(box);
  size_t index = fBoxes.size() - 1; // of the box, then of its node at each level
  for (size_t level = 0; Below(level) > 1; ++level) {
    index /= kFanOut;
    if (level == fLevels.size()) {
      // The old root has its first sibling: a new root over both.
      fLevels.emplace_back(1, Gather(level, 0));
    } else if (index == fLevels[level].size()) {
      fLevels[level].push_back(extent);
    } else {
      fLevels[level][index].Merge(extent);
    }
  }
}

void EdgeBoxTree::Truncate(size_t count) {
  if (count >= fBoxes.size()) {
    return;
  }
  fBoxes.resize(count);
  size_t level = 0;
  for (; level < fLevels.size() && Below(level) > 1; ++level) {
    // The last node at each level may have lost some of what it covered.
    const size_t nodes = (Below(level) + kFanOut - 1) / kFanOut;
    fLevels[level].resize(nodes);
    fLevels[level].back() = Gather(level, nodes - 1);
  }
  fLevels.resize(level);
}
