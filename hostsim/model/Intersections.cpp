// hostsim/model/Intersections.cpp: where segments and ellipse pieces meet.
//
// Segments meet by the usual parameters along both. A segment meets an
// ellipse where it meets the unit circle once the ellipse's axes are scaled
// to 1 (scaling keeps lines straight and tangents tangent). Two ellipses
// meet where the parameter angle t of the first makes
//   f(t) = A cos^2 t + B cos t + C sin t + D
// vanish, with the first written in the second's unit frame; squaring away
// the sine gives a quartic in c = cos t whose real roots on [-1, 1] are
// isolated between the turning points of the quartic and its derivatives.
// A tangent is a double root, found as a turning point: every candidate is
// kept or dropped by its distance from the other curve, not by the sign of
// the quartic.
#include "hostsim/model/Intersections.h"

#include <algorithm>
#include <cmath>

namespace {

// Segments whose directions differ by less than this sine are parallel.
constexpr double kParallelSine = 1e-12;

constexpr double kHalfTurn = kTwoPi / 2;

// A meeting point and its position along the first piece: the parameter of
// a segment (0 at its start, 1 at its end), the angle from the start of an
// ellipse piece.
struct Hit {
  WorldPoint at;
  double along;
};

double Cross(const WorldPoint& a, const WorldPoint& b) {
  return a.x * b.y - a.y * b.x;
}

double Size(const WorldPoint& p) {
  return std::max(std::fabs(p.x), std::fabs(p.y));
}
double Size(const SegmentPiece& s) {
  return std::max(Size(s.from), Size(s.to));
}
double Size(const EllipsePiece& e) {
  return std::max({Size(e.centre), e.radiusX, e.radiusY});
}
double Size(const Piece& piece) {
  return std::visit([](const auto& p) { return Size(p); }, piece);
}

// --- Segments

// The parameter of p's foot on the segment's line.
double ParamOf(const SegmentPiece& s, const WorldPoint& p) {
  const WorldPoint d = s.to - s.from;
  const double dd = Dot(d, d);
  return dd == 0 ? 0 : Dot(p - s.from, d) / dd;
}

// The distance from p to the segment, or to its line when it is infinite.
double DistanceTo(const SegmentPiece& s, const WorldPoint& p) {
  const double t = s.infinite ? ParamOf(s, p) : std::clamp(ParamOf(s, p), 0.0, 1.0);
  return (s.from + (s.to - s.from) * t - p).Length();
}

struct SegmentMeeting {
  bool parallel = false;
  std::vector<Hit> hits;
  std::optional<WorldPoint> lineCrossing; // when not parallel
};

// Collinear segments: the ends of the stretch they share, in order along a
// (a of length la).
void MeetCollinear(const SegmentPiece& a, const SegmentPiece& b, double la, double tol,
                   std::vector<Hit>& hits) {
  if (a.infinite && b.infinite) {
    return; // one line: no ends
  }
  Hit lo{a.from, 0};
  Hit hi{a.to, 1};
  if (!b.infinite) {
    Hit b0{b.from, ParamOf(a, b.from)};
    Hit b1{b.to, ParamOf(a, b.to)};
    if (b1.along < b0.along) {
      std::swap(b0, b1);
    }
    lo = a.infinite || b0.along > 0 ? b0 : lo;
    hi = a.infinite || b1.along < 1 ? b1 : hi;
  }
  const double e = tol / la;
  if (lo.along > hi.along + e) {
    return;
  }
  hits.push_back(lo);
  if (hi.along - lo.along > e) {
    hits.push_back(hi);
  }
}

SegmentMeeting MeetSegments(const SegmentPiece& a, const SegmentPiece& b, double tol) {
  SegmentMeeting meeting;
  const WorldPoint da = a.to - a.from;
  const WorldPoint db = b.to - b.from;
  const double la = da.Length();
  const double lb = db.Length();
  if (la == 0 || lb == 0) {
    // A point meets the other piece where it lies on it.
    const WorldPoint p = la == 0 ? a.from : b.from;
    if (DistanceTo(la == 0 ? b : a, p) <= tol) {
      meeting.hits.push_back({p, ParamOf(a, p)});
    }
    return meeting;
  }
  const WorldPoint ab = b.from - a.from;
  const double cross = Cross(da, db);
  if (std::fabs(cross) <= kParallelSine * la * lb) {
    meeting.parallel = true;
    if (std::fabs(Cross(da, ab)) / la <= tol && std::fabs(Cross(da, b.to - a.from)) / la <= tol) {
      MeetCollinear(a, b, la, tol, meeting.hits);
    }
    return meeting;
  }
  const double t = Cross(ab, db) / cross;
  const double u = Cross(ab, da) / cross;
  meeting.lineCrossing = a.from + da * t;
  const double ea = tol / la;
  const double eb = tol / lb;
  if ((!a.infinite && (t < -ea || t > 1 + ea)) || (!b.infinite && (u < -eb || u > 1 + eb))) {
    return meeting;
  }
  // Close to an end is that end.
  Hit hit{*meeting.lineCrossing, t};
  if (std::fabs(t) <= ea) {
    hit = {a.from, 0};
  } else if (std::fabs(t - 1) <= ea) {
    hit = {a.to, 1};
  } else if (std::fabs(u) <= eb) {
    hit = {b.from, ParamOf(a, b.from)};
  } else if (std::fabs(u - 1) <= eb) {
    hit = {b.to, ParamOf(a, b.to)};
  }
  meeting.hits.push_back(hit);
  return meeting;
}

// --- Ellipses

// The parameter angle of a point of the ellipse.
double ParamAngle(const EllipsePiece& e, const WorldPoint& p) {
  return std::atan2((p.y - e.centre.y) / e.radiusY, (p.x - e.centre.x) / e.radiusX);
}

// About how far p lies from the ellipse: its equation's value over the
// gradient's length, good near the curve.
double DistanceToEllipse(const EllipsePiece& e, const WorldPoint& p) {
  const double x = (p.x - e.centre.x) / e.radiusX;
  const double y = (p.y - e.centre.y) / e.radiusY;
  const double gradient = std::hypot(2 * x / e.radiusX, 2 * y / e.radiusY);
  return gradient == 0 ? std::min(e.radiusX, e.radiusY) : std::fabs(x * x + y * y - 1) / gradient;
}

// The angle that tol world units span along the ellipse, at least.
double AngleTolerance(const EllipsePiece& e, double tol) {
  return tol / std::min(e.radiusX, e.radiusY);
}

// How far the parameter angle t lies from the piece's start in its
// direction, when the point is on the piece (eps radians past an end
// count); the result lies between 0 and the sweep.
std::optional<double> OffsetOnPiece(const EllipsePiece& e, double t, double eps) {
  double offset = std::fmod(e.sweep < 0 ? e.start - t : t - e.start, kTwoPi);
  if (offset < 0) {
    offset += kTwoPi;
  }
  if (e.IsWhole()) {
    return offset;
  }
  const double length = std::fabs(e.sweep);
  if (offset <= length + eps) {
    return std::min(offset, length);
  }
  if (offset >= kTwoPi - eps) {
    return 0.0;
  }
  return std::nullopt;
}

// The end of the piece within eps radians of the offset, if any.
std::optional<WorldPoint> EndNear(const EllipsePiece& e, double offset, double eps) {
  if (e.IsWhole()) {
    return std::nullopt;
  }
  if (offset <= eps) {
    return e.At(e.start);
  }
  if (std::fabs(e.sweep) - offset <= eps) {
    return e.At(e.start + e.sweep);
  }
  return std::nullopt;
}

struct SegmentEllipseHit {
  WorldPoint at;
  double t;      // along the segment
  double offset; // along the ellipse piece
};

std::vector<SegmentEllipseHit> MeetSegmentEllipse(const SegmentPiece& s, const EllipsePiece& e,
                                                  double tol) {
  // The segment in the frame where the ellipse is the unit circle.
  const WorldPoint from((s.from.x - e.centre.x) / e.radiusX, (s.from.y - e.centre.y) / e.radiusY);
  const WorldPoint d((s.to.x - s.from.x) / e.radiusX, (s.to.y - s.from.y) / e.radiusY);
  const WorldPoint dw = s.to - s.from;
  std::vector<double> ts;
  const double dd = Dot(d, d);
  if (dd == 0) {
    if (DistanceToEllipse(e, s.from) <= tol) {
      ts.push_back(0);
    }
  } else {
    // The foot of the circle's centre on the line: a tangent there, or two
    // points on either side.
    const double t0 = -Dot(from, d) / dd;
    const WorldPoint foot = from + d * t0;
    const double h2 = Dot(foot, foot);
    if (DistanceToEllipse(e, s.from + dw * t0) <= tol) {
      ts.push_back(t0);
    } else if (h2 < 1) {
      const double half = std::sqrt((1 - h2) / dd);
      ts = {t0 - half, t0 + half};
    }
  }
  const double lw = dw.Length();
  const double et = lw > 0 ? tol / lw : 0;
  const double ea = AngleTolerance(e, tol);
  std::vector<SegmentEllipseHit> hits;
  for (double t : ts) {
    if (!s.infinite && (t < -et || t > 1 + et)) {
      continue;
    }
    const WorldPoint unit = from + d * t;
    const std::optional<double> offset = OffsetOnPiece(e, std::atan2(unit.y, unit.x), ea);
    if (!offset) {
      continue;
    }
    WorldPoint at = s.from + dw * t;
    if (std::fabs(t) <= et) {
      at = s.from;
      t = 0;
    } else if (std::fabs(t - 1) <= et) {
      at = s.to;
      t = 1;
    } else if (const auto end = EndNear(e, *offset, ea)) {
      at = *end;
    }
    hits.push_back({at, t, *offset});
  }
  return hits;
}

// The value of sum a[i] x^i.
double Evaluate(const std::vector<double>& a, double x) {
  double value = 0;
  for (auto c = a.rbegin(); c != a.rend(); ++c) {
    value = value * x + *c;
  }
  return value;
}

// The root of a between x0 and x1, where its values have opposite signs.
double Bisect(const std::vector<double>& a, double x0, double x1) {
  const bool negative0 = Evaluate(a, x0) < 0;
  for (int i = 0; i < 200; ++i) {
    const double mid = x0 + (x1 - x0) / 2;
    if (mid <= x0 || mid >= x1) {
      break;
    }
    const double value = Evaluate(a, mid);
    if (value == 0) {
      return mid;
    }
    ((value < 0) == negative0 ? x0 : x1) = mid;
  }
  return x0 + (x1 - x0) / 2;
}

// The real roots of sum a[i] x^i inside [lo, hi], and the turning points of
// it and its derivatives there, where double roots hide: between two of
// those points the polynomial is monotonic, so a sign change holds exactly
// one root.
std::vector<double> RootCandidates(std::vector<double> a, double lo, double hi) {
  while (a.size() > 1 && a.back() == 0) {
    a.pop_back();
  }
  if (a.size() <= 1) {
    return {};
  }
  if (a.size() == 2) {
    const double root = -a[0] / a[1];
    return root >= lo && root <= hi ? std::vector<double>{root} : std::vector<double>{};
  }
  std::vector<double> derivative;
  for (size_t i = 1; i < a.size(); ++i) {
    derivative.push_back(a[i] * static_cast<double>(i));
  }
  std::vector<double> candidates = RootCandidates(derivative, lo, hi);
  std::vector<double> knots = candidates;
  knots.push_back(lo);
  knots.push_back(hi);
  std::sort(knots.begin(), knots.end());
  for (size_t i = 1; i < knots.size(); ++i) {
    const double v0 = Evaluate(a, knots[i - 1]);
    const double v1 = Evaluate(a, knots[i]);
    if ((v0 < 0 && v1 > 0) || (v0 > 0 && v1 < 0)) {
      candidates.push_back(Bisect(a, knots[i - 1], knots[i]));
    }
  }
  return candidates;
}

// Arcs of one ellipse: the ends of the stretches they share, that is the
// ends of each that lie on the other.
std::vector<Hit> SharedStretchEnds(const EllipsePiece& a, const EllipsePiece& b, double tol) {
  std::vector<Hit> hits;
  const double ea = AngleTolerance(a, tol);
  const double eb = AngleTolerance(b, tol);
  if (!a.IsWhole()) {
    for (const double offset : {0.0, std::fabs(a.sweep)}) {
      const WorldPoint end = a.At(a.start + std::copysign(offset, a.sweep));
      if (OffsetOnPiece(b, ParamAngle(b, end), eb)) {
        hits.push_back({end, offset});
      }
    }
  }
  if (!b.IsWhole()) {
    for (const WorldPoint& end : {b.At(b.start), b.At(b.start + b.sweep)}) {
      if (const auto offset = OffsetOnPiece(a, ParamAngle(a, end), ea)) {
        hits.push_back({end, *offset});
      }
    }
  }
  return hits;
}

std::vector<Hit> MeetEllipses(const EllipsePiece& a, const EllipsePiece& b, double tol) {
  if (std::fabs(a.centre.x - b.centre.x) <= tol && std::fabs(a.centre.y - b.centre.y) <= tol &&
      std::fabs(a.radiusX - b.radiusX) <= tol && std::fabs(a.radiusY - b.radiusY) <= tol) {
    return SharedStretchEnds(a, b, tol);
  }
  // a in the frame where b is the unit circle: centre (cx, cy), axes p, q.
  const double cx = (a.centre.x - b.centre.x) / b.radiusX;
  const double cy = (a.centre.y - b.centre.y) / b.radiusY;
  const double p = a.radiusX / b.radiusX;
  const double q = a.radiusY / b.radiusY;
  const double A = p * p - q * q;
  const double B = 2 * cx * p;
  const double C = 2 * cy * q;
  const double D = cx * cx + cy * cy + q * q - 1;
  const auto f = [&](double t) {
    const double c = std::cos(t);
    return (A * c + B) * c + C * std::sin(t) + D;
  };
  const auto slope = [&](double t) {
    return -A * std::sin(2 * t) - B * std::sin(t) + C * std::cos(t);
  };
  const auto bend = [&](double t) {
    return -2 * A * std::cos(2 * t) - B * std::cos(t) - C * std::sin(t);
  };
  // Newton's steps on g while they bring it closer to 0.
  const auto polish = [](double t, const auto& g, const auto& dg) {
    for (int i = 0; i < 20; ++i) {
      const double d = dg(t);
      if (d == 0) {
        break;
      }
      const double next = t - g(t) / d;
      if (!(std::fabs(g(next)) < std::fabs(g(t)))) {
        break;
      }
      t = next;
    }
    return t;
  };
  // (A c^2 + B c + D)^2 - C^2 (1 - c^2), lowest power first.
  std::vector<double> cosines = RootCandidates(
      {D * D - C * C, 2 * B * D, B * B + 2 * A * D + C * C, 2 * A * B, A * A}, -1, 1);
  cosines.push_back(-1);
  cosines.push_back(1);
  const double ea = AngleTolerance(a, tol);
  const double eb = AngleTolerance(b, tol);
  const double touching = 4 * std::sqrt(ea);
  std::vector<Hit> hits;
  for (const double c : cosines) {
    const double angle = std::acos(std::clamp(c, -1.0, 1.0));
    for (const double sign : {1.0, -1.0}) {
      if (sign < 0 && (angle == 0 || angle == kHalfTurn)) {
        continue; // cos t = +-1 has one angle
      }
      // Newton's steps converge slowly on a tangent's double root: when f
      // turns at 0 next to the root found, the turning point is the
      // tangent, the same for every candidate near it. Closer than
      // `touching` radians, two crossings lie within the tolerance of one
      // tangent.
      const double root = polish(sign * angle, f, slope);
      const double turn = polish(root, slope, bend);
      const bool tangent =
          std::fabs(turn - root) <= touching && DistanceToEllipse(b, a.At(turn)) <= tol;
      const double t = tangent ? turn : root;
      const WorldPoint at = a.At(t);
      if (DistanceToEllipse(b, at) > tol) {
        continue;
      }
      const std::optional<double> offsetA = OffsetOnPiece(a, t, ea);
      const std::optional<double> offsetB = OffsetOnPiece(b, ParamAngle(b, at), eb);
      if (!offsetA || !offsetB) {
        continue;
      }
      std::optional<WorldPoint> end = EndNear(a, *offsetA, ea);
      if (!end) {
        end = EndNear(b, *offsetB, eb);
      }
      hits.push_back({end.value_or(at), *offsetA});
    }
  }
  return hits;
}

// --- Pieces

std::vector<Hit> PieceHits(const Piece& a, const Piece& b) {
  const double tol = kMeetingTolerance * std::max(Size(a), Size(b));
  const auto* segmentA = std::get_if<SegmentPiece>(&a);
  const auto* segmentB = std::get_if<SegmentPiece>(&b);
  if (segmentA != nullptr && segmentB != nullptr) {
    return MeetSegments(*segmentA, *segmentB, tol).hits;
  }
  std::vector<Hit> hits;
  if (segmentA != nullptr) {
    for (const SegmentEllipseHit& hit :
         MeetSegmentEllipse(*segmentA, std::get<EllipsePiece>(b), tol)) {
      hits.push_back({hit.at, hit.t});
    }
    return hits;
  }
  if (segmentB != nullptr) {
    for (const SegmentEllipseHit& hit :
         MeetSegmentEllipse(*segmentB, std::get<EllipsePiece>(a), tol)) {
      hits.push_back({hit.at, hit.offset});
    }
    return hits;
  }
  return MeetEllipses(std::get<EllipsePiece>(a), std::get<EllipsePiece>(b), tol);
}

double OutlineSize(const Outline& outline) {
  double size = 0;
  for (const Piece& piece : outline.pieces) {
    size = std::max(size, Size(piece));
  }
  return size;
}

} // namespace

std::vector<WorldPoint> OutlineMeetings(const Outline& a, const Outline& b) {
  struct Found {
    WorldPoint at;
    size_t piece;
    double along;
  };
  std::vector<Found> found;
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    for (const Piece& piece : b.pieces) {
      for (const Hit& hit : PieceHits(a.pieces[i], piece)) {
        found.push_back({hit.at, i, hit.along});
      }
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
    return x.piece != y.piece ? x.piece < y.piece : x.along < y.along;
  });
  const double tol = kMeetingTolerance * std::max(OutlineSize(a), OutlineSize(b));
  std::vector<WorldPoint> points;
  for (const Found& f : found) {
    const bool seen = std::any_of(points.begin(), points.end(),
                                  [&](const WorldPoint& p) { return (p - f.at).Length() <= tol; });
    if (!seen) {
      points.push_back(f.at);
    }
  }
  return points;
}

SegmentCrossing CrossSegments(const WorldPoint& a1, const WorldPoint& a2, const WorldPoint& b1,
                              const WorldPoint& b2) {
  const SegmentPiece a{a1, a2};
  const SegmentPiece b{b1, b2};
  const SegmentMeeting meeting = MeetSegments(a, b, kMeetingTolerance * std::max(Size(a), Size(b)));
  SegmentCrossing crossing;
  crossing.parallel = meeting.parallel;
  crossing.meet = !meeting.hits.empty();
  crossing.at = crossing.meet ? meeting.hits.front().at : meeting.lineCrossing;
  return crossing;
}

std::vector<WorldPoint> SegmentBoxHits(const WorldPoint& from, const WorldPoint& to,
                                       const RectValues& box) {
  if (box.IsEmpty()) {
    return {};
  }
  const Outline outline =
      OutlineOf(RectangleObject(WorldPoint(box.left, box.bottom), WorldPoint(box.right, box.top)));
  std::vector<WorldPoint> hits = OutlineMeetings(Outline{{SegmentPiece{from, to}}}, outline);
  if (hits.size() > 2) {
    hits.resize(2);
  }
  return hits;
}
