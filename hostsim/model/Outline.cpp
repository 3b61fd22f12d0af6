// hostsim/model/Outline.cpp: objects as segments and ellipse pieces.
#include "hostsim/model/Outline.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kQuarterTurn = kTwoPi / 4;

// Corners of a polyline closer to straight or to folded back than this (in
// radians) are not rounded.
constexpr double kStraightCorner = 1e-9;

bool SamePoint(const WorldPoint& a, const WorldPoint& b) {
  return a.x == b.x && a.y == b.y;
}

// Appends the segment unless it has no length.
void AddSegment(std::vector<Piece>& pieces, const WorldPoint& from, const WorldPoint& to) {
  if (!SamePoint(from, to)) {
    pieces.emplace_back(SegmentPiece{from, to});
  }
}

// The straight edges through the points, back to the first when closed.
void AddEdges(std::vector<Piece>& pieces, const std::vector<WorldPoint>& points, bool closed) {
  for (size_t i = 1; i < points.size(); ++i) {
    AddSegment(pieces, points[i - 1], points[i]);
  }
  if (closed && points.size() > 1) {
    AddSegment(pieces, points.back(), points.front());
  }
}

// Where a polyline's outline reaches a vertex and leaves it, and the arc
// that rounds the corner between (none for a sharp corner).
struct Corner {
  WorldPoint enter;
  WorldPoint leave;
  std::optional<EllipsePiece> arc;
};

// The corner at v between the edges from `before` and to `after`, rounded
// with the radius when it fits; a radius too large for the edges shrinks
// until each of them keeps at least its half for the corner at its other
// end.
Corner RoundedCorner(const WorldPoint& before, const WorldPoint& v, const WorldPoint& after,
                     double radius) {
  const Corner sharp{v, v, std::nullopt};
  const WorldPoint in = before - v;
  const WorldPoint out = after - v;
  const double inLength = in.Length();
  const double outLength = out.Length();
  if (!(radius > 0) || inLength == 0 || outLength == 0) {
    return sharp;
  }
  const WorldPoint u = in / inLength;
  const WorldPoint w = out / outLength;
  // The angle between the two edges at the vertex.
  const double angle = std::acos(std::clamp(Dot(u, w), -1.0, 1.0));
  if (angle < kStraightCorner || angle > kTwoPi / 2 - kStraightCorner) {
    return sharp;
  }
  const double half = angle / 2;
  double reach = radius / std::tan(half);
  const double room = std::min(inLength, outLength) / 2;
  if (reach > room) {
    reach = room;
    radius = reach * std::tan(half);
  }
  const WorldPoint enter = v + u * reach;
  const WorldPoint leave = v + w * reach;
  const WorldPoint centre = v + (u + w).Normalized() * (radius / std::sin(half));
  const double turn = kTwoPi / 2 - angle;
  const bool left = (v.x - before.x) * (after.y - v.y) - (v.y - before.y) * (after.x - v.x) > 0;
  const double start = std::atan2(enter.y - centre.y, enter.x - centre.x);
  return Corner{enter, leave, EllipsePiece{centre, radius, radius, start, left ? turn : -turn}};
}

void AddPolyline(std::vector<Piece>& pieces, const VertexShape& shape) {
  const std::vector<Vertex>& v = shape.vertices;
  const size_t n = v.size();
  if (n < 2) {
    return;
  }
  std::vector<Corner> corners;
  for (size_t i = 0; i < n; ++i) {
    const bool inside = shape.closed ? n > 2 : i > 0 && i + 1 < n;
    if (inside && v[i].kind == kRoundedVertex) {
      corners.push_back(
          RoundedCorner(v[(i + n - 1) % n].point, v[i].point, v[(i + 1) % n].point, v[i].radius));
    } else {
      corners.push_back(Corner{v[i].point, v[i].point, std::nullopt});
    }
  }
  const size_t edges = shape.closed ? n : n - 1;
  for (size_t i = 0; i < edges; ++i) {
    const Corner& next = corners[(i + 1) % n];
    AddSegment(pieces, corners[i].leave, next.enter);
    if (next.arc) {
      pieces.emplace_back(*next.arc);
    }
  }
}

void AddBox(std::vector<Piece>& pieces, int16_t type, const BoxShape& box) {
  const double l = box.left, b = box.bottom, r = box.right, t = box.top;
  if (type == kOvalType) {
    const WorldPoint centre((l + r) / 2, (b + t) / 2);
    if (r > l && t > b) {
      pieces.emplace_back(EllipsePiece{centre, (r - l) / 2, (t - b) / 2, 0, kTwoPi});
    } else {
      // A flat oval is the segment it collapses to, there and back.
      AddEdges(pieces, {WorldPoint(l, b), WorldPoint(r, t)}, true);
    }
    return;
  }
  const double c = type == kRoundedRectangleType ? box.cornerRadius : 0.0;
  // Counter-clockwise from the bottom edge; each corner's quarter circle
  // follows the edge that reaches it.
  const WorldPoint edges[4][2] = {{WorldPoint(l + c, b), WorldPoint(r - c, b)},
                                  {WorldPoint(r, b + c), WorldPoint(r, t - c)},
                                  {WorldPoint(r - c, t), WorldPoint(l + c, t)},
                                  {WorldPoint(l, t - c), WorldPoint(l, b + c)}};
  const WorldPoint centres[4] = {WorldPoint(r - c, b + c), WorldPoint(r - c, t - c),
                                 WorldPoint(l + c, t - c), WorldPoint(l + c, b + c)};
  for (int i = 0; i < 4; ++i) {
    AddSegment(pieces, edges[i][0], edges[i][1]);
    if (c > 0) {
      pieces.emplace_back(EllipsePiece{centres[i], c, c, (i - 1) * kQuarterTurn, kQuarterTurn});
    }
  }
}

struct OutlineMaker {
  const DrawingObject& object;
  bool extended;
  Outline outline;

  void operator()(const LineShape& line) {
    if (extended && !SamePoint(line.from, line.to)) {
      outline.pieces.emplace_back(SegmentPiece{line.from, line.to, true});
    } else {
      AddSegment(outline.pieces, line.from, line.to);
    }
  }
  void operator()(const ArcShape& arc) {
    const bool whole = extended || std::fabs(arc.sweepAngle) >= 360;
    const double sweep =
        whole ? std::copysign(kTwoPi, arc.sweepAngle) : arc.sweepAngle * kDegreesToRadians;
    outline.pieces.emplace_back(EllipsePiece{arc.centre, arc.radiusX, arc.radiusY,
                                             arc.startAngle * kDegreesToRadians, sweep});
    outline.closed = std::fabs(arc.sweepAngle) >= 360;
  }
  void operator()(const VertexShape& shape) {
    if (object.type == kPolylineType) {
      AddPolyline(outline.pieces, shape);
    } else {
      std::vector<WorldPoint> points;
      for (const Vertex& vertex : shape.vertices) {
        points.push_back(vertex.point);
      }
      AddEdges(outline.pieces, points, shape.closed);
    }
    outline.closed = shape.closed && shape.vertices.size() > 1;
  }
  void operator()(const BoxShape& box) {
    AddBox(outline.pieces, object.type, box);
    outline.closed = true;
  }
  void operator()(const LocusShape&) {}

  // A shape whose pieces all had no length is the point it collapsed to.
  void KeepThePoint() {
    if (!outline.pieces.empty()) {
      return;
    }
    std::optional<WorldPoint> point;
    if (const auto* line = std::get_if<LineShape>(&object.shape)) {
      point = line->from;
    } else if (const auto* shape = std::get_if<VertexShape>(&object.shape)) {
      if (!shape->vertices.empty()) {
        point = shape->vertices.front().point;
      }
    } else if (const auto* box = std::get_if<BoxShape>(&object.shape)) {
      point = WorldPoint(box->left, box->bottom);
    } else if (const auto* locus = std::get_if<LocusShape>(&object.shape)) {
      point = locus->at;
    }
    if (point) {
      outline.pieces.emplace_back(SegmentPiece{*point, *point});
      outline.closed = false;
    }
  }
};

// The offsets from an ellipse piece's start, in its direction, at which x or
// y turns: the multiples of a quarter turn strictly inside the piece.
std::vector<double> TurningOffsets(const EllipsePiece& e) {
  std::vector<double> offsets;
  const double length = std::fabs(e.sweep);
  const double direction = e.sweep < 0 ? -1.0 : 1.0;
  // The first multiple of a quarter turn after the start, in the direction.
  const double first = direction > 0 ? std::floor(e.start / kQuarterTurn) + 1
                                     : std::ceil(e.start / kQuarterTurn) - 1;
  for (double k = first;; k += direction) {
    const double offset = (k * kQuarterTurn - e.start) * direction;
    // Turning points within a hair of an end add nothing but a tiny step.
    if (offset >= length - 1e-12) {
      break;
    }
    if (offset > 1e-12) {
      offsets.push_back(offset);
    }
  }
  return offsets;
}

void Extend(RectValues& box, const WorldPoint& p) {
  box.left = std::min(box.left, p.x);
  box.right = std::max(box.right, p.x);
  box.bottom = std::min(box.bottom, p.y);
  box.top = std::max(box.top, p.y);
}

WorldPoint PieceStart(const Piece& piece) {
  if (const auto* segment = std::get_if<SegmentPiece>(&piece)) {
    return segment->from;
  }
  const auto& e = std::get<EllipsePiece>(piece);
  return e.At(e.start);
}

} // namespace

WorldPoint EllipsePiece::At(double t) const {
  return WorldPoint(centre.x + radiusX * std::cos(t), centre.y + radiusY * std::sin(t));
}

bool EllipsePiece::IsWhole() const {
  return std::fabs(sweep) >= kTwoPi;
}

Outline OutlineOf(const DrawingObject& object, bool extended) {
  OutlineMaker maker{object, extended, {}};
  std::visit(maker, object.shape);
  maker.KeepThePoint();
  return std::move(maker.outline);
}

std::optional<RectValues> OutlineBounds(const Outline& outline) {
  if (outline.pieces.empty()) {
    return std::nullopt;
  }
  const WorldPoint first = PieceStart(outline.pieces.front());
  RectValues box{first.y, first.x, first.y, first.x};
  for (const Piece& piece : outline.pieces) {
    if (const auto* segment = std::get_if<SegmentPiece>(&piece)) {
      Extend(box, segment->from);
      Extend(box, segment->to);
      continue;
    }
    const auto& e = std::get<EllipsePiece>(piece);
    const double direction = e.sweep < 0 ? -1.0 : 1.0;
    Extend(box, e.At(e.start));
    Extend(box, e.At(e.start + e.sweep));
    for (const double offset : TurningOffsets(e)) {
      Extend(box, e.At(e.start + direction * offset));
    }
  }
  return box;
}

std::vector<WorldPoint> FollowOutline(const Outline& outline) {
  std::vector<WorldPoint> points;
  for (const Piece& piece : outline.pieces) {
    if (points.empty()) {
      points.push_back(PieceStart(piece));
    }
    if (const auto* segment = std::get_if<SegmentPiece>(&piece)) {
      if (!SamePoint(segment->from, segment->to)) {
        points.push_back(segment->to);
      }
      continue;
    }
    const auto& e = std::get<EllipsePiece>(piece);
    const double direction = e.sweep < 0 ? -1.0 : 1.0;
    std::vector<double> stops = TurningOffsets(e);
    stops.push_back(std::fabs(e.sweep));
    double from = 0;
    for (const double to : stops) {
      if (to <= from) {
        continue; // a sweep of 0: the start alone
      }
      const int steps = std::max(
          1, static_cast<int>(std::ceil((to - from) / (kArcStepDegrees * kDegreesToRadians))));
      for (int j = 1; j <= steps; ++j) {
        const double offset = j == steps ? to : from + (to - from) * j / steps;
        points.push_back(e.At(e.start + direction * offset));
      }
      from = to;
    }
  }
  if (outline.closed && points.size() > 1) {
    points.pop_back();
  }
  return points;
}
