// tests/geometry/FakeDrawing.h
//
// A small drawing served through the fake host, for the tests of the
// geometry library: lines, arcs, polygons and outlined objects of any type
// code, with the routines the library calls. Intersections are computed for
// an arc's full ellipse against lines and polygon edges (the segments
// themselves, not their extensions); any pair can instead be given a list of
// its own. Intersection lists are memory handles that the drawing tracks, so
// that a test can see that every list was released.
//
//   FakeDrawing drawing;
//   ObjectHandle arc = drawing.AddArc(WorldPoint(0, 0), 10, 10, 0, 90);
//   ObjectHandle line = drawing.AddLine(WorldPoint(-20, 5), WorldPoint(20, 5));
//   TArcGeometry geometry(drawing.Entry(), arc);
//   drawing.OpenLists();                     // 0 once every list is released
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "FakeHost.h"
#include "host/BnGlue.h"
#include "kernel/KrCoordTypes.h"

// The handlers given to the fake host capture nothing and find the drawing through gDrawing, so
// only one FakeDrawing may exist at a time. Most of them look objects up with at(), which throws
// std::out_of_range for an unknown handle.
class FakeDrawing {
public:
  struct Object {
    int16_t type = 0;
    // Arcs (type 6).
    WorldPoint centre{0, 0};
    double radiusX = 0;
    double radiusY = 0;
    double start = 0;
    double sweep = 0;
    // Lines (type 2): vertices[0] to vertices[1]. Vertex lists (5, 8), and
    // the outline the host converts other types to.
    std::vector<WorldPoint> vertices;
    bool closed = false;
  };

  // The pointer is set before the routines are served, since each handler that touches the drawing
  // goes through it.
  FakeDrawing() {
    gDrawing = this;
    ServeAll();
  }
  ~FakeDrawing() { gDrawing = nullptr; }
  // A copy would have its own objects while the handlers went on using the original, so copying is
  // ruled out.
  FakeDrawing(const FakeDrawing&) = delete;
  FakeDrawing& operator=(const FakeDrawing&) = delete;

  HostEntry Entry() const { return fHost.Entry(); }
  FakeHost& Host() { return fHost; }

  ObjectHandle AddArc(WorldPoint centre, double radiusX, double radiusY, double start,
                      double sweep) {
    Object arc;
    arc.type = 6;
    arc.centre = centre;
    arc.radiusX = radiusX;
    arc.radiusY = radiusY;
    arc.start = start;
    arc.sweep = sweep;
    return Add(arc);
  }
  ObjectHandle AddLine(WorldPoint a, WorldPoint b) {
    Object line;
    line.type = 2;
    line.vertices = {a, b};
    return Add(line);
  }
  ObjectHandle AddVertices(int16_t type, std::vector<WorldPoint> vertices, bool closed) {
    Object object;
    object.type = type;
    object.vertices = std::move(vertices);
    object.closed = closed;
    return Add(object);
  }
  // Handles count up from 1 and are not reused after a deletion, so 0 can stand for no object and
  // an old handle never names a newer one.
  ObjectHandle Add(const Object& object) {
    fObjects[fNextHandle] = object;
    return fNextHandle++;
  }

  // The reference stays valid while other objects are added or deleted, because map nodes do not
  // move.
  Object& At(ObjectHandle handle) { return fObjects.at(handle); }
  bool Exists(ObjectHandle handle) const { return fObjects.count(handle) != 0; }
  size_t ObjectCount() const { return fObjects.size(); }

  // The intersection list of a with b (either order) is points, instead of
  // the computed one.
  void Script(ObjectHandle a, ObjectHandle b, std::vector<WorldPoint> points) {
    // The pair is stored with the smaller handle first, and Meet builds its key in the same way,
    // so the order of the arguments does not matter.
    fScripted[{std::min(a, b), std::max(a, b)}] = std::move(points);
  }

  // The byte size the host reports for every list, instead of the true one.
  void ReportSize(int32_t size) { fReportedSize = size; }

  // Intersection lists handed out and not yet released.
  size_t OpenLists() const { return fLists.size(); }
  // The pairs asked for, in order.
  const std::vector<std::pair<ObjectHandle, ObjectHandle>>& Asked() const { return fAsked; }
  int RefreshCount() const { return fRefreshes; }

private:
  // A memory handle is the address of master, which in turn points to the first point, so a caller
  // reads the list by dereferencing the handle twice.
  struct List {
    void* master = nullptr;
    std::vector<WorldPoint> points;
  };

  // Solves qa t² + qb t + qc = 0 for the position t along the segment. For x = -5 from y = -20 to
  // 20 and a circle of radius 10 at the origin: qa = 16, qb = -16, qc = 3.25 and disc = 48, so t
  // is about 0.283 and 0.717, which gives y of about -8.66 and 8.66.
  static std::vector<WorldPoint> SegmentEllipse(WorldPoint a, WorldPoint b, const Object& arc) {
    // (a + t d - c) scaled by the semi-axes is on the unit circle.
    const WorldPoint d = b - a;
    const double px = (a.x - arc.centre.x) / arc.radiusX;
    const double py = (a.y - arc.centre.y) / arc.radiusY;
    const double dx = d.x / arc.radiusX;
    const double dy = d.y / arc.radiusY;
    const double qa = dx * dx + dy * dy;
    const double qb = 2 * (px * dx + py * dy);
    const double qc = px * px + py * py - 1;
    const double disc = qb * qb - 4 * qa * qc;
    std::vector<WorldPoint> out;
    // A segment of no length would divide by zero below, and a negative discriminant means that
    // its line misses the ellipse.
    if (qa == 0 || disc < 0) {
      return out;
    }
    const double root = std::sqrt(disc);
    for (const double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
      // Only t from 0 to 1 lies on the segment itself. At a tangent the root is 0 and both values
      // of t are equal, so the point is added once.
      if (t >= 0 && t <= 1 && (out.empty() || root != 0)) {
        out.push_back(a + d * t);
      }
    }
    return out;
  }

  // A scripted list wins before the objects are even looked up, so it works for types that have no
  // computed intersection. Otherwise exactly one of the two must be an arc; any other pair gives
  // an empty list.
  std::vector<WorldPoint> Meet(ObjectHandle a, ObjectHandle b) const {
    const auto scripted = fScripted.find({std::min(a, b), std::max(a, b)});
    if (scripted != fScripted.end()) {
      return scripted->second;
    }
    const Object* arc = &fObjects.at(a);
    const Object* other = &fObjects.at(b);
    // The caller may name the arc second. After the swap, arc points to an arc if there is one at
    // all.
    if (arc->type != 6) {
      std::swap(arc, other);
    }
    std::vector<WorldPoint> out;
    if (arc->type != 6 || other->type == 6) {
      return out;
    }
    const auto& v = other->vertices;
    // A closed outline of 3 vertices has 3 edges, the last running back to vertex 0 through the
    // modulo below; an open one has 2. For an empty open list the subtraction wraps to a huge
    // count, and the size test in the loop condition is what stops it.
    const size_t edges = other->type == 2 ? 1 : (other->closed ? v.size() : v.size() - 1);
    for (size_t i = 0; i < edges && v.size() >= 2; ++i) {
      for (const WorldPoint& q : SegmentEllipse(v[i], v[(i + 1) % v.size()], *arc)) {
        out.push_back(q);
      }
    }
    return out;
  }

  // The drawing owns the list until routine 376 erases it. An empty result also gets a handle,
  // which must be released like any other.
  static MemHandle NewList(std::vector<WorldPoint> points) {
    auto list = std::make_unique<List>();
    list->points = std::move(points);
    // This is taken after the move, so it addresses the buffer that the list keeps. The List stays
    // at its heap address when its unique_ptr moves into the map, so the handle stays valid too.
    list->master = list->points.data();
    auto handle = reinterpret_cast<MemHandle>(&list->master);
    gDrawing->fLists[handle] = std::move(list);
    return handle;
  }

  void ServeAll() {
    fHost.Serve<0>([](ObjectHandle h, WorldRect* r) -> BnBool {
      if (!gDrawing->Exists(h)) {
        return 0;
      }
      const Object& o = gDrawing->At(h);
      *r = WorldRect(o.centre.x - o.radiusX, o.centre.y + o.radiusY, o.centre.x + o.radiusX,
                     o.centre.y - o.radiusY);
      return 1;
    });
    fHost.Serve<224>([](ObjectHandle h, double* start, double* sweep, WorldPoint* centre,
                        double* rx, double* ry) {
      // For an unknown handle the outputs keep whatever the caller put in them.
      if (gDrawing->Exists(h)) {
        const Object& o = gDrawing->At(h);
        *start = o.start;
        *sweep = o.sweep;
        *centre = o.centre;
        *rx = o.radiusX;
        *ry = o.radiusY;
      }
    });
    fHost.Serve<225>([](ObjectHandle h, double start, double sweep) {
      gDrawing->At(h).start = start;
      gDrawing->At(h).sweep = sweep;
    });
    // The inverse of routine 0's box: a box from -10 to 10 each way gives centre 0 and radii of
    // 10.
    fHost.Serve<15>([](const WorldRect* box, double start, double sweep) -> ObjectHandle {
      const WorldPoint c = box->Center();
      return gDrawing->AddArc(c, (box->Right() - box->Left()) / 2, (box->Top() - box->Bottom()) / 2,
                              start, sweep);
    });
    fHost.Serve<43>([](ObjectHandle, BnBool) { ++gDrawing->fRefreshes; });
    fHost.Serve<60>([](ObjectHandle h) -> int16_t {
      return gDrawing->Exists(h) ? gDrawing->At(h).type : int16_t{0};
    });
    fHost.Serve<120>([](ObjectHandle h, WorldPoint* a, WorldPoint* b) {
      *a = gDrawing->At(h).vertices.at(0);
      *b = gDrawing->At(h).vertices.at(1);
    });
    fHost.Serve<72>([](ObjectHandle h) -> int16_t {
      return static_cast<int16_t>(gDrawing->At(h).vertices.size());
    });
    fHost.Serve<14>([](ObjectHandle h) -> BnBool { return gDrawing->At(h).closed ? 1 : 0; });
    // Vertex numbers start at 1 here and in the routines that change, insert or delete one, hence
    // the i - 1. Kind and radius are not stored, so every vertex reports 0 for both.
    fHost.Serve<68>([](ObjectHandle h, int16_t i, WorldPoint* p, int32_t* kind, double* radius) {
      *p = gDrawing->At(h).vertices.at(static_cast<size_t>(i - 1));
      *kind = 0;
      *radius = 0;
    });
    fHost.Serve<85>([](ObjectHandle h, int16_t i, const WorldPoint* p, int32_t, const double*,
                       BnBool) { gDrawing->At(h).vertices.at(static_cast<size_t>(i - 1)) = *p; });
    fHost.Serve<25>(
        [](ObjectHandle h, const WorldPoint* p, int16_t i, int32_t, const double*, BnBool) {
          auto& v = gDrawing->At(h).vertices;
          // The new vertex goes before number i; with i one more than the count, it goes at the
          // end.
          v.insert(v.begin() + (i - 1), *p);
        });
    fHost.Serve<12>([](ObjectHandle h, const WorldPoint* p, int32_t, const double*, BnBool) {
      gDrawing->At(h).vertices.push_back(*p);
    });
    fHost.Serve<89>([](ObjectHandle h, int16_t i) {
      auto& v = gDrawing->At(h).vertices;
      v.erase(v.begin() + (i - 1));
    });
    // The outline becomes a new closed object of type 5 and the source stays in the drawing, so
    // whoever asks for it has one more object to delete. Without vertices the result is 0.
    fHost.Serve<83>([](ObjectHandle h, BnBool) -> ObjectHandle {
      const Object& o = gDrawing->At(h);
      return o.vertices.empty() ? 0 : gDrawing->AddVertices(5, o.vertices, true);
    });
    fHost.Serve<81>([](ObjectHandle h, BnBool) { gDrawing->fObjects.erase(h); });
    fHost.Serve<221>([](ObjectHandle a, ObjectHandle b, BnBool) -> MemHandle {
      // The pair is recorded in the order the caller gave, before any lookup that might throw.
      gDrawing->fAsked.emplace_back(a, b);
      return NewList(gDrawing->Meet(a, b));
    });
    fHost.Serve<383>([](MemHandle list, int32_t* size) {
      *size = static_cast<int32_t>(gDrawing->fLists.at(list)->points.size() * sizeof(WorldPoint));
      // The override replaces the reported size only; the points in the list stay as they are, so
      // a test can make the two disagree.
      if (gDrawing->fReportedSize) {
        *size = *gDrawing->fReportedSize;
      }
    });
    // Does nothing but check that the list is still open: at() throws if it has already been
    // released.
    fHost.Serve<382>([](MemHandle list, BnBool) { static_cast<void>(gDrawing->fLists.at(list)); });
    // Frees the points along with the list, so pointers read through the handle end here.
    // Releasing an unknown handle has no effect.
    fHost.Serve<376>([](MemHandle list) { gDrawing->fLists.erase(list); });
    fHost.Serve<34>([](int16_t, ObjectVisitProc visit, void* record, HostEntry cbp) {
      // The handles are gathered first because a visitor may add or delete objects, which would
      // disturb a loop over the map. Objects added during the visit are not visited, while a
      // deleted one's handle still is.
      std::vector<ObjectHandle> handles;
      for (const auto& entry : gDrawing->fObjects) {
        handles.push_back(entry.first);
      }
      for (const ObjectHandle h : handles) {
        visit(h, cbp, record);
      }
    });
    fHost.Serve<212>([](const WorldPoint* a1, const WorldPoint* a2, const WorldPoint* b1,
                        const WorldPoint* b2, BnBool* parallel, BnBool* meet, WorldPoint* at) {
      // The crossing of the lines through the two segments.
      const WorldPoint r = *a2 - *a1;
      const WorldPoint s = *b2 - *b1;
      const double denom = r.x * s.y - r.y * s.x;
      *parallel = denom == 0 ? 1 : 0;
      *meet = 0;
      if (denom != 0) {
        const WorldPoint q = *b1 - *a1;
        // t is the position along the first segment, and meet reports on that segment alone. For
        // (0,0)-(10,0) and (5,-5)-(5,5), denom is 100 and t = 50 / 100 = 0.5, so the crossing is
        // (5,0). For parallel lines the point is left unwritten.
        const double t = (q.x * s.y - q.y * s.x) / denom;
        *at = *a1 + r * t;
        *meet = t >= 0 && t <= 1 ? 1 : 0;
      }
    });
  }

  static inline FakeDrawing* gDrawing = nullptr;
  FakeHost fHost;
  std::map<ObjectHandle, Object> fObjects;
  ObjectHandle fNextHandle = 1;
  std::map<std::pair<ObjectHandle, ObjectHandle>, std::vector<WorldPoint>> fScripted;
  // Owns every list handed out, so its size is the number still to be released.
  std::map<MemHandle, std::unique_ptr<List>> fLists;
  std::vector<std::pair<ObjectHandle, ObjectHandle>> fAsked;
  int fRefreshes = 0;
  std::optional<int32_t> fReportedSize;
};
