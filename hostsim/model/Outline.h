// hostsim/model/Outline.h
//
// An object's outline as the pieces it is made of, in order along it:
// straight segments and arcs of axis-aligned ellipses. The host's geometry
// works on outlines: bounds, the polygon that follows an object, where two
// objects meet, and the picture. A line is one segment, an arc one ellipse
// piece, a polygon its edges, a polyline its edges and the arcs that round
// its corners, a rounded rectangle four edges and four quarter circles, an
// oval one whole ellipse, a locus a single point (a segment from the point
// to itself). Zero-length edges are left out unless nothing else remains.
//
//   DrawingObject arc = ArcObject(WorldPoint(0, 0), 2, 1, 0, 90);
//   Outline outline = OutlineOf(arc);         // one EllipsePiece, 0 to pi/2
//   OutlineBounds(outline);                   // top 1, left 0, bottom 0, right 2
//   FollowOutline(outline).size();            // 91: (2, 0), then one vertex per degree
//   OutlineOf(arc, true);                     // the whole ellipse
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "hostsim/model/Drawing.h"
#include "hostsim/model/HostRect.h"

// A straight piece from `from` to `to`, or the whole line through them.
struct SegmentPiece {
  WorldPoint from;
  WorldPoint to;
  bool infinite = false;
};

// The points centre + (radiusX cos t, radiusY sin t) for t from start to
// start + sweep (radians; a negative sweep runs clockwise). A sweep of a
// full turn is the whole ellipse.
struct EllipsePiece {
  WorldPoint centre;
  double radiusX;
  double radiusY;
  double start;
  double sweep;

  WorldPoint At(double t) const;
  bool IsWhole() const;
};

using Piece = std::variant<SegmentPiece, EllipsePiece>;

struct Outline {
  std::vector<Piece> pieces;
  bool closed = false; // it ends where it began
};

// The outline of an object. Extended, a line is the whole line through its
// ends and an arc its whole ellipse; every other outline is as drawn.
Outline OutlineOf(const DrawingObject& object, bool extended = false);

// The smallest box holding the outline; nullopt when it has no pieces.
std::optional<RectValues> OutlineBounds(const Outline& outline);

// The vertices of a polygon that follows the outline: the ends of its
// pieces and, along each arc, every point where x or y turns (so that the
// curve between two vertices stays inside their box) and enough points in
// between that no step exceeds kArcStepDegrees. A closed outline does not
// repeat its first vertex.
std::vector<WorldPoint> FollowOutline(const Outline& outline);

inline constexpr double kArcStepDegrees = 1.0;
