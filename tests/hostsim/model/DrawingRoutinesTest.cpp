// Tests of the host routines on the drawing's objects, called in-process
// through the glue as the geometry library calls them.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "host/BnGlue.h"
#include "host/TSegmentBoxHits.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/HostRect.h"
#include "hostsim/model/RoutineNames.h"

namespace {

// Runs the object routines against a real Host and compares three things: what a call returns,
// what it leaves in the model, and which notes the host made of it. The fixture points the global
// gCBP at its own host for the length of a test, so a glue call reaches that host and no other.
// Objects enter through Add, which goes straight to the model, or through routines such as
// Bn_NewLine, and both give handles the routines accept. Notes pile up until they are taken, so
// where a test takes them decides which calls an expected list covers.
class DrawingRoutines : public ::testing::Test {
protected:
  // The host member is built before this body runs, though it is declared further down, so its
  // entry already exists here.
  DrawingRoutines() { gCBP = host.Entry(); }
  // This body runs before the host member is destroyed, so the global does not outlive the host it
  // points into.
  ~DrawingRoutines() override { gCBP = nullptr; }

  ObjectHandle Add(DrawingObject object) { return host.Model().drawing.Add(std::move(object)); }
  // Find gives null for a deleted handle and the result is dereferenced unchecked, so pass only
  // handles of objects still in the drawing.
  DrawingObject& Object(ObjectHandle handle) { return *host.Model().drawing.Find(handle); }

  // Taking the notes empties the host's list, so each call reports only what was noted since the
  // last take. The order of the kinds is the order of the calls that caused them.
  std::vector<HostNote::Kind> NoteKinds() {
    std::vector<HostNote::Kind> kinds;
    for (const HostNote& note : host.TakeNotes()) {
      kinds.push_back(note.kind);
    }
    return kinds;
  }

  // The points of an intersection list, read as the library reads them, and
  // the list released.
  std::vector<WorldPoint> TakeList(MemHandle list) {
    std::vector<WorldPoint> points;
    // Null is how the intersection routine says that nothing meets, so it reads as an empty list
    // and there is nothing to release.
    if (list == nullptr) {
      return points;
    }
    int32_t size = -1;
    Bn_HandleSize(gCBP, list, &size);
    // An unlocked block may be moved by the host, so the master pointer is followed only between
    // the lock and the unlock.
    LockHandle(gCBP, list);
    // The size is in bytes and a point is two doubles: a block of 32 bytes holds 2 points.
    points.resize(static_cast<size_t>(size) / sizeof(WorldPoint));
    std::memcpy(points.data(), *list, points.size() * sizeof(WorldPoint));
    UnlockHandle(gCBP, list);
    // The caller owns the list. After this the handle is dead, so a test can take a given list
    // only once.
    Bn_DisposeHandle(gCBP, list);
    return points;
  }

  // Each test gets a fresh fixture and so a fresh host. Handles therefore start at 1 in every
  // test, which the expected texts with object numbers rely on.
  Host host;
};

using Kinds = std::vector<HostNote::Kind>;
// In these tests a problem comes from a bad handle, object type, index or value, and a breach from
// a null pointer or null callback.
constexpr HostNote::Kind kProblem = HostNote::Kind::kProblem;
constexpr HostNote::Kind kBreach = HostNote::Kind::kBreach;

// Routine S on an object, through the glue.
template <uint32_t S> auto Call(HostEntry cbp, ObjectHandle object) {
  // The selector is a template argument, so each number gives a separate plain function whose
  // address can stand in a table, as the flag test needs.
  return BnWrapper<S>{}(cbp, object);
}

// The arguments run left, top, right, bottom, but RectValues is filled top, left, bottom, right.
// Rect(-1, 4, 7, 0) has top 4 and bottom 0, as y grows upwards.
WorldRect Rect(double left, double top, double right, double bottom) {
  WorldRect rect;
  WriteRect(&rect, RectValues{top, left, bottom, right});
  return rect;
}

TEST_F(DrawingRoutines, EveryRoutineOfTheTableIsOffered) {
  for (const uint32_t selector : AllSelectors()) {
    EXPECT_TRUE(host.Offers(selector)) << RoutineName(selector);
  }
}

TEST_F(DrawingRoutines, TheChainRunsThroughTheObjectsToTheView) {
  const ObjectHandle a = Add(LocusObject(WorldPoint(0, 0)));
  const ObjectHandle b = Add(LineObject(WorldPoint(0, 0), WorldPoint(1, 0)));
  EXPECT_EQ(Bn_FirstObject(gCBP), a);
  EXPECT_EQ(Bn_NextObject(gCBP, a), b);
  // The view follows the last object under its own handle, and only the step after it gives 0.
  EXPECT_EQ(Bn_NextObject(gCBP, b), kViewObject);
  EXPECT_EQ(Bn_NextObject(gCBP, kViewObject), 0);
  EXPECT_EQ(Bn_GetObjectType(gCBP, a), kLocusType);
  EXPECT_EQ(Bn_GetObjectType(gCBP, b), kLineType);
  EXPECT_EQ(Bn_GetObjectType(gCBP, kViewObject), kViewObjectType);
  EXPECT_TRUE(host.TakeNotes().empty());
  // Without a view the chain ends at the last object itself.
  host.Model().SetView(ViewKind::kNone);
  EXPECT_EQ(Bn_NextObject(gCBP, b), 0);
  Bn_DeleteObject(gCBP, a, 1);
  EXPECT_EQ(Bn_FirstObject(gCBP), b);
  EXPECT_EQ(Bn_NextObject(gCBP, a), 0);
  EXPECT_EQ(Bn_GetObjectType(gCBP, a), 0);
  const auto notes = host.TakeNotes();
  // The two notes come from asking for the successor and for the type of the deleted object. The
  // assertion stops the test here if there are none, before notes[0] is read.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].text, "Bn_NextObject: object 1 was deleted");
}

TEST_F(DrawingRoutines, HandleZeroIsNoObjectAndNoProblem) {
  // The values are filled in beforehand so that an untouched left edge of 1 shows that the routine
  // wrote nothing.
  WorldRect rect = Rect(1, 2, 3, 4);
  EXPECT_EQ(Bn_BoundsOf(gCBP, 0, &rect), 0);
  EXPECT_EQ(ReadRect(rect).left, 1);
  EXPECT_EQ(Bn_GetObjectType(gCBP, 0), 0);
  // The sevens serve the same purpose: for handle zero the outputs must keep what the caller had
  // in them.
  double start = 7;
  double sweep = 7;
  WorldPoint centre(7, 7);
  double rx = 7;
  double ry = 7;
  Bn_ArcShape(gCBP, 0, &start, &sweep, &centre, &rx, &ry);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(Bn_VertexCount(gCBP, 0), 0);
  EXPECT_EQ(Bn_Intersections(gCBP, 0, 0, 1), nullptr);
  EXPECT_EQ(Bn_GetAttribute1(gCBP, 0), 0);
  // These two return nothing, so the empty list of notes below is the whole check on them.
  Bn_RefreshObject(gCBP, 0, 0);
  Bn_DeleteObject(gCBP, 0, 1);
  EXPECT_TRUE(host.TakeNotes().empty());
}

TEST_F(DrawingRoutines, ForEachObjectVisitsEachObjectOnce) {
  struct Visits {
    std::vector<ObjectHandle> seen;
    HostEntry entry = nullptr;
    ObjectHandle toDelete = 0;
  };
  const ObjectHandle a = Add(LocusObject(WorldPoint(0, 0)));
  const ObjectHandle b = Add(LocusObject(WorldPoint(1, 0)));
  const ObjectHandle c = Add(LocusObject(WorldPoint(2, 0)));
  Visits visits;
  // On the first visit, to a, the callback deletes b and adds a line. The walk must then go on to
  // c and stop before the new line.
  visits.toDelete = b;
  // A lambda without captures converts to a plain function pointer, so everything it needs has to
  // travel through the record pointer.
  const ObjectVisitProc visit = [](ObjectHandle object, HostEntry cbp, void* record) {
    auto* v = static_cast<Visits*>(record);
    v->seen.push_back(object);
    v->entry = cbp;
    // The callback deletes the next object and adds one: neither is visited.
    if (v->toDelete != 0) {
      Bn_DeleteObject(cbp, v->toDelete, 1);
      // Clearing the handle limits the change to the first visit. Otherwise the visit to c would
      // add a second line and the count of objects below would be 4.
      v->toDelete = 0;
      const WorldPoint p(5, 5);
      Bn_NewLine(cbp, &p, &p);
    }
  };
  Bn_ForEachObject(gCBP, 32, visit, &visits, gCBP);
  EXPECT_EQ(visits.seen, (std::vector<ObjectHandle>{a, c}));
  EXPECT_EQ(visits.entry, gCBP);
  // Three objects, less the deleted one, plus the new line.
  EXPECT_EQ(host.Model().drawing.Objects().size(), 3u);
  EXPECT_TRUE(host.TakeNotes().empty());
  Bn_ForEachObject(gCBP, 32, nullptr, &visits, gCBP);
  EXPECT_EQ(NoteKinds(), Kinds{kBreach});
}

TEST_F(DrawingRoutines, LinesAndTheirBounds) {
  // The ends run from right to left and upwards, so the bounds have to be sorted: left -2 and
  // right 5, bottom -1 and top 3, while the line keeps its own direction.
  const WorldPoint from(5, -1);
  const WorldPoint to(-2, 3);
  const ObjectHandle line = Bn_NewLine(gCBP, &from, &to);
  ASSERT_NE(line, 0);
  WorldPoint a(0, 0);
  WorldPoint b(0, 0);
  Bn_LineEnds(gCBP, line, &a, &b);
  EXPECT_EQ(a.x, 5);
  EXPECT_EQ(b.y, 3);
  WorldRect bounds;
  EXPECT_EQ(Bn_BoundsOf(gCBP, line, &bounds), 1);
  const RectValues r = ReadRect(bounds);
  EXPECT_EQ(r.left, -2);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.bottom, -1);
  // An empty polygon has no bounds: the canonical empty rectangle.
  EXPECT_EQ(Bn_BoundsOf(gCBP, Bn_NewPolygon(gCBP), &bounds), 0);
  const RectValues empty = ReadRect(bounds);
  const RectValues canonical = ReadRect(kEmptyWorldRect);
  EXPECT_EQ(empty.top, canonical.top);
  EXPECT_EQ(empty.left, canonical.left);
  EXPECT_EQ(empty.bottom, canonical.bottom);
  EXPECT_EQ(empty.right, canonical.right);
  EXPECT_TRUE(host.TakeNotes().empty());
  // A polygon is not a line: the outputs keep their old values, a.x still 5, and the host notes a
  // problem.
  Bn_LineEnds(gCBP, Bn_NewPolygon(gCBP), &a, &b);
  EXPECT_EQ(a.x, 5);
  EXPECT_EQ(NoteKinds(), Kinds{kProblem});
}

TEST_F(DrawingRoutines, ArcsFromTheirBoxAndBack) {
  // The centre is the middle of the box, ((-1 + 7) / 2, (4 + 0) / 2) = (3, 2), and the radii are
  // half its sides, 4 and 2.
  const WorldRect box = Rect(-1, 4, 7, 0);
  const ObjectHandle arc = Bn_NewArc(gCBP, &box, 30, -90);
  ASSERT_NE(arc, 0);
  EXPECT_EQ(Bn_GetObjectType(gCBP, arc), kArcType);
  double start = 0;
  double sweep = 0;
  WorldPoint centre(0, 0);
  double rx = 0;
  double ry = 0;
  Bn_ArcShape(gCBP, arc, &start, &sweep, &centre, &rx, &ry);
  EXPECT_EQ(start, 30);
  EXPECT_EQ(sweep, -90);
  EXPECT_EQ(centre.x, 3);
  EXPECT_EQ(centre.y, 2);
  EXPECT_EQ(rx, 4);
  EXPECT_EQ(ry, 2);
  // Only the angles are replaced; the bounds checked below still rest on the centre and radii from
  // the box.
  Bn_SetArcAngles(gCBP, arc, -60, 90);
  Bn_ArcShape(gCBP, arc, &start, &sweep, &centre, &rx, &ry);
  EXPECT_EQ(start, -60);
  EXPECT_EQ(sweep, 90);
  // The bounds are the arc's, not its ellipse's: from -60 to 30 degrees it
  // passes the rightmost point.
  WorldRect bounds;
  Bn_BoundsOf(gCBP, arc, &bounds);
  const RectValues r = ReadRect(bounds);
  EXPECT_NEAR(r.right, 7, 1e-12);
  // The left edge is the start point at -60 degrees, 3 + 4 * 0.5 = 5. The top is the end point at
  // 30 degrees, 2 + 2 * 0.5 = 3, and the bottom is the start point again, about 0.27.
  EXPECT_NEAR(r.left, 3 + 4 * std::cos(60 * kDegreesToRadians), 1e-12);
  EXPECT_NEAR(r.top, 2 + 2 * std::sin(30 * kDegreesToRadians), 1e-12);
  EXPECT_NEAR(r.bottom, 2 - 2 * std::sin(60 * kDegreesToRadians), 1e-12);
  Bn_RefreshObject(gCBP, arc, 0);
  EXPECT_EQ(Object(arc).refreshes, 1);
  EXPECT_TRUE(host.TakeNotes().empty());

  // A sweep beyond a turn is kept as a full turn; a flat box makes no arc.
  Bn_SetArcAngles(gCBP, arc, 0, 500);
  Bn_ArcShape(gCBP, arc, &start, &sweep, &centre, &rx, &ry);
  EXPECT_EQ(sweep, 360);
  // Top and bottom are both 1, so the box has no height.
  const WorldRect flat = Rect(0, 1, 5, 1);
  EXPECT_EQ(Bn_NewArc(gCBP, &flat, 0, 90), 0);
  Bn_SetArcAngles(gCBP, arc, std::nan(""), 10);
  // One problem each for the sweep of 500, the flat box and the start that is not a number. The
  // sweep is noted although the arc takes it in its limited form.
  EXPECT_EQ(NoteKinds(), (Kinds{kProblem, kProblem, kProblem}));
  // A locus has no angles to set, which is a problem; the null output pointer in the next call is
  // a breach.
  Bn_SetArcAngles(gCBP, Add(LocusObject(WorldPoint(0, 0))), 0, 10);
  Bn_ArcShape(gCBP, arc, nullptr, &sweep, &centre, &rx, &ry);
  EXPECT_EQ(NoteKinds(), (Kinds{kProblem, kBreach}));
}

TEST_F(DrawingRoutines, VerticesFromOne) {
  const ObjectHandle polygon = Bn_NewPolygon(gCBP);
  EXPECT_EQ(Bn_VertexCount(gCBP, polygon), 0);
  EXPECT_EQ(Bn_IsClosed(gCBP, polygon), 0);
  const WorldPoint p1(1, 1);
  const WorldPoint p2(2, 2);
  const WorldPoint p3(3, 3);
  Bn_AddVertex(gCBP, polygon, &p2, 0, 0.0, 1);
  Bn_InsertVertex(gCBP, polygon, &p1, 1, 7, 2.5, 1); // before the first
  // Inserting at one past the count appends: with two vertices, position 3 is still accepted.
  Bn_InsertVertex(gCBP, polygon, &p3, 3, 0, 0.0, 1); // after the last
  EXPECT_EQ(Bn_VertexCount(gCBP, polygon), 3);
  WorldPoint p(0, 0);
  int32_t kind = -1;
  double radius = -1;
  Bn_GetVertex(gCBP, polygon, 1, &p, &kind, &radius);
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(radius, 2.5);
  Bn_GetVertex(gCBP, polygon, 3, &p, &kind, &radius);
  EXPECT_EQ(p.x, 3);
  Bn_SetVertex(gCBP, polygon, 2, &p3, 1, 4.0, 1);
  Bn_GetVertex(gCBP, polygon, 2, &p, &kind, &radius);
  EXPECT_EQ(p.y, 3);
  EXPECT_EQ(kind, 1);
  // Later vertices move down by one, so the one just set at 2, with radius 4, is now number 1.
  Bn_DeleteVertex(gCBP, polygon, 1);
  Bn_GetVertex(gCBP, polygon, 1, &p, &kind, &radius);
  EXPECT_EQ(radius, 4.0);
  Bn_SetClosed(gCBP, polygon, 1);
  EXPECT_EQ(Bn_IsClosed(gCBP, polygon), 1);
  EXPECT_TRUE(host.TakeNotes().empty());

  // Outside 1 to count nothing is read or written.
  p = WorldPoint(-1, -1);
  Bn_GetVertex(gCBP, polygon, 0, &p, &kind, &radius);
  Bn_GetVertex(gCBP, polygon, 3, &p, &kind, &radius);
  Bn_DeleteVertex(gCBP, polygon, 3);
  // Two vertices are left, so 3 would be the last position for an insertion and 4 is refused.
  Bn_InsertVertex(gCBP, polygon, &p1, 4, 0, 0.0, 1);
  EXPECT_EQ(p.x, -1);
  EXPECT_EQ(Bn_VertexCount(gCBP, polygon), 2);
  EXPECT_EQ(NoteKinds(), (Kinds{kProblem, kProblem, kProblem, kProblem}));
  // Only polygons and polylines have vertices; closed boxes are closed.
  const ObjectHandle oval = Add(OvalObject(WorldPoint(0, 0), WorldPoint(1, 1)));
  EXPECT_EQ(Bn_VertexCount(gCBP, oval), 0);
  EXPECT_EQ(NoteKinds(), Kinds{kProblem});
  EXPECT_EQ(Bn_IsClosed(gCBP, oval), 1);
  // An arc does not count as closed even when it sweeps the full 360 degrees.
  EXPECT_EQ(Bn_IsClosed(gCBP, Add(ArcObject(WorldPoint(0, 0), 1, 1, 0, 360))), 0);
}

TEST_F(DrawingRoutines, AttributesReadBackWhatWasSetAndTheFlagsOnlySet) {
  const ObjectHandle a = Add(LineObject(WorldPoint(0, 0), WorldPoint(1, 0)));
  const ObjectHandle b = Add(LineObject(WorldPoint(0, 0), WorldPoint(1, 0)));
  // Setter and getter numbers differ: 9 is read by 1, 10 by 2, 11 by 3, 63 by 62, 71 by 70 and 272
  // by 33. The values are all different for the first five, so a mixed-up pair shows.
  Bn_SetAttribute9(gCBP, a, 123456);
  Bn_SetAttribute10(gCBP, a, -3);
  Bn_SetAttribute11(gCBP, a, 4);
  Bn_SetAttribute63(gCBP, a, -77);
  Bn_SetAttribute71(gCBP, a, 2);
  Bn_SetAttribute272(gCBP, a, 1, 20, 10, 0, 1);
  EXPECT_EQ(Bn_GetAttribute1(gCBP, a), 123456);
  EXPECT_EQ(Bn_GetAttribute2(gCBP, a), -3);
  EXPECT_EQ(Bn_GetAttribute3(gCBP, a), 4);
  int32_t objectClass = 0;
  Bn_GetAttribute62(gCBP, a, &objectClass);
  EXPECT_EQ(objectClass, -77);
  EXPECT_EQ(Bn_GetAttribute70(gCBP, a), 2);
  int16_t style = 0, length = 0, width = 0;
  // Nine is neither 0 nor 1, so a flag the getter fails to write is noticed.
  uint8_t atStart = 9, atEnd = 9;
  Bn_GetAttribute33(gCBP, a, &style, &length, &width, &atStart, &atEnd);
  EXPECT_EQ(style, 1);
  EXPECT_EQ(length, 20);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(atStart, 0);
  EXPECT_EQ(atEnd, 1);
  // The other object keeps the defaults.
  EXPECT_EQ(Bn_GetAttribute1(gCBP, b), 0);
  EXPECT_EQ(Bn_GetAttribute2(gCBP, b), 1);

  using Getter = BnBool (*)(HostEntry, ObjectHandle);
  using Setter = void (*)(HostEntry, ObjectHandle);
  // Each getter is paired with the setter six numbers above it. The pointer types also fix the
  // signatures: a wrapper with another return type would not compile here.
  const std::pair<Getter, Setter> flags[] = {{&Call<420>, &Call<426>}, {&Call<421>, &Call<427>},
                                             {&Call<422>, &Call<428>}, {&Call<423>, &Call<429>},
                                             {&Call<424>, &Call<430>}, {&Call<425>, &Call<431>}};
  for (size_t i = 0; i < 6; ++i) {
    for (size_t j = 0; j < 6; ++j) {
      // Round i reads all the flags before it sets flag i, so exactly the ones below i are on. In
      // round 2, flags 420 and 421 give 1 and the other four 0, which shows that a setter touches
      // no flag but its own.
      EXPECT_EQ(flags[j].first(gCBP, a), j < i ? 1 : 0) << "flag " << 420 + j;
    }
    flags[i].second(gCBP, a);
  }
  // Flags belong to one object: after all six were set on a, the last is still off on b.
  EXPECT_EQ(flags[5].first(gCBP, b), 0);
  EXPECT_TRUE(host.TakeNotes().empty());

  Bn_DeleteObject(gCBP, b, 1);
  // For a deleted object the getter falls back to 0 and the setter does nothing visible, but
  // unlike with handle zero both are noted.
  EXPECT_EQ(Bn_GetAttribute1(gCBP, b), 0);
  Bn_SetAttribute9(gCBP, b, 1);
  EXPECT_EQ(NoteKinds(), (Kinds{kProblem, kProblem}));
}

TEST_F(DrawingRoutines, ConversionFollowsTheOutlineAndKeepsTheAttributes) {
  DrawingObject rectangle = RectangleObject(WorldPoint(0, 0), WorldPoint(4, 2));
  rectangle.attributes.pen = 3;
  const ObjectHandle source = Add(rectangle);
  // The last argument says whether the original stays: 1 here, so the source is still found below,
  // and 0 for the arc, which is gone afterwards.
  const ObjectHandle polygon = Bn_ConvertToPolygon(gCBP, source, 1);
  ASSERT_NE(polygon, 0);
  EXPECT_EQ(Bn_GetObjectType(gCBP, polygon), kPolygonType);
  EXPECT_EQ(Bn_IsClosed(gCBP, polygon), 1);
  EXPECT_EQ(Bn_VertexCount(gCBP, polygon), 4);
  // The pen of 3 set in the model before the conversion comes back through attribute 3 of the new
  // polygon.
  EXPECT_EQ(Bn_GetAttribute3(gCBP, polygon), 3);
  WorldPoint p(0, 0);
  int32_t kind = 0;
  double radius = 0;
  Bn_GetVertex(gCBP, polygon, 3, &p, &kind, &radius);
  // The third vertex is the corner opposite the start at (0, 0).
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 2);
  EXPECT_NE(host.Model().drawing.Find(source), nullptr);

  // An open arc becomes an open polygon from its start to its end; the
  // original goes when it is not to be kept.
  const ObjectHandle arc = Add(ArcObject(WorldPoint(0, 0), 2, 2, 0, 90));
  const ObjectHandle fromArc = Bn_ConvertToPolygon(gCBP, arc, 0);
  EXPECT_EQ(Bn_IsClosed(gCBP, fromArc), 0);
  // A quarter turn gives 91 vertices: 90 steps of one degree, and both end points counted.
  EXPECT_EQ(Bn_VertexCount(gCBP, fromArc), 91);
  Bn_GetVertex(gCBP, fromArc, 91, &p, &kind, &radius);
  // The cosine of a right angle held in a double is not exactly 0, hence the tolerance for x,
  // while y comes out as 2 exactly.
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_EQ(p.y, 2);
  EXPECT_EQ(host.Model().drawing.Find(arc), nullptr);

  // A polygon is copied as it is, kinds and all; a locus has no outline.
  std::vector<Vertex> vertices = {{WorldPoint(0, 0), 1, 3.0}, {WorldPoint(5, 0), 0, 0.0}};
  const ObjectHandle copied = Bn_ConvertToPolygon(gCBP, Add(PolygonObject(vertices, false)), 1);
  Bn_GetVertex(gCBP, copied, 1, &p, &kind, &radius);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(radius, 3.0);
  // Having no outline gives handle 0 but no note, as the next line checks.
  EXPECT_EQ(Bn_ConvertToPolygon(gCBP, Add(LocusObject(WorldPoint(0, 0))), 1), 0);
  EXPECT_TRUE(host.TakeNotes().empty());
}

TEST_F(DrawingRoutines, IntersectionListsAreHandlesOfPoints) {
  // The line at y = 3 meets the full circle of radius 5 at x = 4 and x = -4, since 3, 4 and 5 make
  // a right triangle. Only (4, 3) lies on the quarter from 0 to 90 degrees.
  const ObjectHandle circle = Add(ArcObject(WorldPoint(0, 0), 5, 5, 0, 90));
  const ObjectHandle line = Add(LineObject(WorldPoint(-10, 3), WorldPoint(10, 3)));
  const MemHandle list = Bn_Intersections(gCBP, line, circle, 1);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(host.Handles().IsLive(list));
  // y comes first in memory.
  double raw[2];
  std::memcpy(raw, *list, sizeof raw);
  EXPECT_NEAR(raw[0], 3, 1e-12);
  EXPECT_NEAR(raw[1], 4, 1e-12);
  EXPECT_EQ(TakeList(list).size(), 1u);
  EXPECT_FALSE(host.Handles().IsLive(list));
  // Not as drawn: the arc's whole circle.
  EXPECT_EQ(TakeList(Bn_Intersections(gCBP, line, circle, 0)).size(), 2u);
  // No meeting is no list.
  const ObjectHandle far = Add(LocusObject(WorldPoint(100, 100)));
  EXPECT_EQ(Bn_Intersections(gCBP, far, circle, 1), nullptr);
  // Nothing is live because TakeList released both lists and the null result brought no block with
  // it.
  EXPECT_TRUE(host.Handles().Live().empty());
  EXPECT_TRUE(host.TakeNotes().empty());
  // An unknown handle and the view both give null with a problem, where handle zero gives null
  // silently.
  EXPECT_EQ(Bn_Intersections(gCBP, line, 999, 1), nullptr);
  EXPECT_EQ(Bn_Intersections(gCBP, kViewObject, line, 1), nullptr);
  EXPECT_EQ(NoteKinds(), (Kinds{kProblem, kProblem}));
}

TEST_F(DrawingRoutines, SegmentIntersectionWritesTheFlagsAndThePoint) {
  // The first two segments cross at (1, 1). The third is the first moved up by 1, so it is
  // parallel to it and never meets it.
  const WorldPoint a1(0, 0), a2(2, 2), b1(0, 2), b2(2, 0), c1(0, 1), c2(2, 3);
  BnBool parallel = 9, meet = 9;
  WorldPoint at(-1, -1);
  Bn_SegmentIntersection(gCBP, &a1, &a2, &b1, &b2, &parallel, &meet, &at);
  EXPECT_EQ(parallel, 0);
  EXPECT_EQ(meet, 1);
  EXPECT_EQ(at.x, 1);
  EXPECT_EQ(at.y, 1);
  // The point is reset so that -1 proves it is left alone when the segments do not meet, though
  // both flags are written.
  at = WorldPoint(-1, -1);
  Bn_SegmentIntersection(gCBP, &a1, &a2, &c1, &c2, &parallel, &meet, &at);
  EXPECT_EQ(parallel, 1);
  EXPECT_EQ(meet, 0);
  EXPECT_EQ(at.x, -1);
  Bn_SegmentIntersection(gCBP, &a1, &a2, &c1, &c2, &parallel, nullptr, &at);
  EXPECT_EQ(NoteKinds(), Kinds{kBreach});
}

TEST_F(DrawingRoutines, SegmentBoxHitsFillsTheRecordAsLaidOut) {
  // At y = 5 the segment enters the box at x = 0 and leaves it at x = 10, so both places in the
  // record are filled.
  const WorldPoint from(-5, 5), to(15, 5);
  const WorldRect box = Rect(0, 10, 10, 0);
  // Plain bytes instead of the struct let the offsets be checked without relying on how the struct
  // is declared.
  unsigned char record[sizeof(TSegmentBoxHits)];
  // An unwritten flag would read as 255, which is neither 0 nor 1.
  std::memset(record, 0xFF, sizeof record);
  Bn_SegmentBoxHits(gCBP, &from, &to, &box, reinterpret_cast<TSegmentBoxHits*>(record));
  // Offsets 0 and 18 hold the points (y first), 16 and 34 the flags.
  double first[2], second[2];
  std::memcpy(first, record, sizeof first);
  // The second point starts at byte 18, which is not aligned for a double, so it is copied out
  // rather than read through a pointer.
  std::memcpy(second, record + 18, sizeof second);
  EXPECT_EQ(first[0], 5);
  EXPECT_EQ(first[1], 0);
  EXPECT_EQ(record[16], 1);
  EXPECT_EQ(second[0], 5);
  EXPECT_EQ(second[1], 10);
  EXPECT_EQ(record[34], 1);
  // Both flags are written when nothing is hit.
  const WorldPoint inside(5, 5);
  std::memset(record, 0xFF, sizeof record);
  Bn_SegmentBoxHits(gCBP, &inside, &inside, &box, reinterpret_cast<TSegmentBoxHits*>(record));
  EXPECT_EQ(record[16], 0);
  EXPECT_EQ(record[34], 0);
  EXPECT_TRUE(host.TakeNotes().empty());
}

TEST_F(DrawingRoutines, TheTraceShowsRectanglesListsAndHits) {
  // The two objects get handles 1 and 2, the numbers that appear in the traced calls.
  const ObjectHandle line = Add(LineObject(WorldPoint(0, 0), WorldPoint(10, 0)));
  const ObjectHandle other = Add(LineObject(WorldPoint(5, -5), WorldPoint(5, 5)));
  host.SetTracing(true);
  WorldRect bounds;
  Bn_BoundsOf(gCBP, line, &bounds);
  const MemHandle list = Bn_Intersections(gCBP, line, other, 1);
  // The segment ends inside the box, so it crosses only the left edge, at (0, 5), and the second
  // hit is traced as none.
  const WorldPoint from(-5, 5), to(5, 5);
  const WorldRect box = Rect(0, 10, 10, 0);
  TSegmentBoxHits hits;
  Bn_SegmentBoxHits(gCBP, &from, &to, &box, &hits);
  // The trace is taken before the list is released, because TakeList makes glue calls of its own
  // that would otherwise be traced too.
  const auto trace = host.TakeTrace();
  ASSERT_EQ(trace.size(), 3u);
  // Rectangles are printed left, top, right, bottom, and output arguments show the values after
  // the call.
  EXPECT_EQ(trace[0].text, "Bn_BoundsOf(1, [0, 0, 10, 0]) = 1");
  EXPECT_EQ(trace[1].text, "Bn_Intersections(1, 2, 1) = h1 [1 point]");
  EXPECT_EQ(trace[2].text, "Bn_SegmentBoxHits((-5, 5), (5, 5), [0, 10, 10, 0], {(0, 5), none})");
  host.SetTracing(false);
  TakeList(list);
}

} // namespace
