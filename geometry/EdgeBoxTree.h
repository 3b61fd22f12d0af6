// geometry/EdgeBoxTree.h
//
// The bounding boxes of a path's edges, kept in a tree so that the edges
// whose boxes meet a given box are found without testing every one. Edges
// are appended at the end and cut back to a shorter path, as an offset grows
// and loses the loops it closes. A search visits the edges whose boxes meet
// the box, the latest first: exactly those that testing every edge from the
// last one down with WorldRect::Intersects finds, in that order. Each node of
// the tree holds the extent of up to eight boxes or nodes below it, and a
// node whose extent lies clearly apart from the box is passed over whole.
//
//   EdgeBoxTree edges;
//   edges.Append(WorldRect(WorldPoint(0, 0), WorldPoint(10, 0)));     // edge 0
//   edges.Append(WorldRect(WorldPoint(10, 0), WorldPoint(10, 10)));   // edge 1
//   edges.Append(WorldRect(WorldPoint(10, 10), WorldPoint(20, 10)));  // edge 2
//   std::vector<size_t> met;
//   edges.FindLatest(WorldRect(9, 5, 11, -1), [&](size_t edge) {
//     met.push_back(edge);
//     return false;                          // true would end the search
//   });                                      // false; met is {1, 0}
//   edges.Truncate(1);                       // edge 0 alone
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "kernel/KrCoordTypes.h"

class EdgeBoxTree {
public:
  // Adds the box of the next edge.
  void Append(const WorldRect& box);

  // Keeps the first `count` edges (all of them when there are fewer).
  void Truncate(size_t count);

  size_t Size() const { return fBoxes.size(); }

  // Calls visit(edge) for each edge whose box `box` Intersects, from the
  // latest to the first, until a call returns true; returns whether one did.
  template <typename Visit> bool FindLatest(const WorldRect& box, Visit visit) const;

private:
  // The extent of the boxes below a node; left > right when none of them is
  // a proper box (empty boxes meet nothing and are left out).
  struct Extent {
    double left = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double top = -std::numeric_limits<double>::infinity();

    void Merge(const Extent& other);
    void Merge(const WorldRect& box);
  };

  // Each node covers this many boxes, or nodes of the level below.
  static constexpr size_t kFanOut = 8;

  // The searched box, grown on every side by more than Intersects'
  // tolerance: a node whose extent lies beyond it holds no box that meets.
  static Extent Reach(const WorldRect& box);
  static bool MayMeet(const Extent& node, const Extent& reach);

  // The extent of node `node` of level `level` from what lies below it.
  Extent Gather(size_t level, size_t node) const;

  // The number of boxes (level 0) or nodes (level l, of fLevels[l - 1])
  // that the nodes of fLevels[level] cover.
  size_t Below(size_t level) const {
    return level == 0 ? fBoxes.size() : fLevels[level - 1].size();
  }

  template <typename Visit>
  bool Search(const WorldRect& box, const Extent& reach, size_t level, size_t node,
              Visit& visit) const;

  std::vector<WorldRect> fBoxes;
  // fLevels[0] covers the boxes, kFanOut to a node; each further level
  // covers the one before it; the last holds the root alone. None while
  // there is at most one box.
  std::vector<std::vector<Extent>> fLevels;
};

template <typename Visit> bool EdgeBoxTree::FindLatest(const WorldRect& box, Visit visit) const {
  if (box.IsEmpty(true)) {
    return false;
  }
  if (fLevels.empty()) {
    return !fBoxes.empty() && box.Intersects(fBoxes[0]) && visit(size_t{0});
  }
  return Search(box, Reach(box), fLevels.size() - 1, 0, visit);
}

template <typename Visit>
bool EdgeBoxTree::Search(const WorldRect& box, const Extent& reach, size_t level, size_t node,
                         Visit& visit) const {
  if (!MayMeet(fLevels[level][node], reach)) {
    return false;
  }
  const size_t first = node * kFanOut;
  const size_t end = first + kFanOut < Below(level) ? first + kFanOut : Below(level);
  for (size_t child = end; child-- > first;) {
    if (level == 0 ? box.Intersects(fBoxes[child]) && visit(child)
                   : Search(box, reach, level - 1, child, visit)) {
      return true;
    }
  }
  return false;
}
