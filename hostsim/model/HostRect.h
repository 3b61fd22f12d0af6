// hostsim/model/HostRect.h
//
// A WorldRect as the host reads and writes it: four doubles, top, left,
// bottom, right in memory. hostsim uses the point types' layouts but not
// the support library's code, so it reaches a rectangle through its bytes,
// as a host does, and never through WorldRect's checked accessors.
//
//   WorldRect r;
//   WriteRect(&r, RectValues{10, 0, 0, 20});  // top 10, left 0, bottom 0, right 20
//   ReadRect(r).right;                        // 20
//   RectValues{0, 1, 5, 2}.IsEmpty();         // true: top below bottom
#pragma once

#include <cstring>
#include <type_traits>

#include "kernel/KrCoordTypes.h"

// The values of a rectangle in its memory order; y grows upward.
struct RectValues {
  double top;
  double left;
  double bottom;
  double right;

  // Whether the rectangle is empty: top < bottom or right < left (a NaN
  // makes it empty too).
  bool IsEmpty() const { return !(top >= bottom && right >= left); }
};

static_assert(sizeof(RectValues) == sizeof(WorldRect) && std::is_trivially_copyable_v<WorldRect>);

// The values of a rectangle the plug-in handed in.
inline RectValues ReadRect(const WorldRect& rect) {
  RectValues values;
  std::memcpy(&values, &rect, sizeof values);
  return values;
}

// Fills a rectangle the plug-in handed in.
inline void WriteRect(WorldRect* rect, const RectValues& values) {
  std::memcpy(static_cast<void*>(rect), &values, sizeof values);
}
