// hostsim/model/DrawingRoutines.cpp: the host routines on the drawing's objects:
// the object chain, bounds, lines, arcs, polygons and their vertices,
// conversion, deletion, intersections and the drawing attributes.
//
// Handle 0 is no object: a routine given it does nothing and answers 0,
// quietly, since callers pass it on purpose. Any other handle that is not
// an object of the drawing (never handed out, deleted, the view where a
// shape is needed) and an object of the wrong type are problems.
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "host/TSegmentBoxHits.h"
#include "hostsim/model/HostRoutines.h"
#include "hostsim/model/Intersections.h"
#include "hostsim/model/ServedRoutines.h"

namespace {

// Only records a note: control comes back to the caller, which must itself return or fall back to
// a usable value.
void Problem(Host& host, const std::string& text) {
  host.Note(HostNote::Kind::kProblem, text);
}

// The handle alone does not decide it. While the model's view kind is kNone, 31001 is not the
// view, and the object chain ends in 0 instead.
bool IsView(const Host& host, ObjectHandle object) {
  return object == kViewObject && host.Model().view != ViewKind::kNone;
}

std::string Named(ObjectHandle object) {
  return "object " + std::to_string(object);
}

// The drawing's object, or null (after a problem unless the handle is 0).
DrawingObject* ObjectFor(Host& host, ObjectHandle object) {
  if (object == 0) {
    return nullptr;
  }
  // The pointer leads into the drawing's own vector, so a routine that adds or deletes objects
  // must finish reading through it first.
  DrawingObject* found = host.Model().drawing.Find(object);
  if (found == nullptr) {
    // Tested before the status, because the drawing never hands out the view's handle and so could
    // not tell it from an unknown one.
    if (IsView(host, object)) {
      Problem(host, Named(object) + " is the view, which has no shape");
    } else if (host.Model().drawing.Status(object) == ObjectStatus::kDeleted) {
      Problem(host, Named(object) + " was deleted");
    } else {
      Problem(host, "no object " + std::to_string(object));
    }
  }
  return found;
}

// The object's shape of kind S, or null (after a problem for another kind).
template <class S> S* ShapeFor(Host& host, ObjectHandle object, const char* wanted) {
  DrawingObject* found = ObjectFor(host, object);
  if (found == nullptr) {
    return nullptr;
  }
  // The test is on the shape held, not on the type code, so one shape kind can serve several
  // types: a BoxShape covers 3, 13 and 21.
  S* shape = std::get_if<S>(&found->shape);
  if (shape == nullptr) {
    Problem(host, Named(object) + " is a " + TypeName(found->type) + ", not " + wanted);
  }
  return shape;
}

// Polygons and polylines share VertexShape, so the vertex routines below work on both without
// looking at the type.
VertexShape* VerticesFor(Host& host, ObjectHandle object) {
  return ShapeFor<VertexShape>(host, object, "a polygon or polyline");
}

// Whether index names a vertex of the shape (from 1), after a problem when
// it does not. Inserting may also name the place after the last.
bool VertexIndexOk(Host& host, const VertexShape& shape, int16_t index, bool inserting = false) {
  const size_t last = shape.vertices.size() + (inserting ? 1 : 0);
  // With 3 vertices, 1 to 3 pass, and 4 as well when inserting; an empty shape takes only 1, and
  // only when inserting. The lower bound matters for 0, which would pass the upper one and become
  // -1 once the callers subtract 1.
  if (index >= 1 && static_cast<size_t>(index) <= last) {
    return true;
  }
  Problem(host, "vertex " + std::to_string(index) + " of " + std::to_string(shape.vertices.size()));
  return false;
}

// Called before a vertex goes in, so a shape with 32766 vertices still takes one more. The limit
// keeps the count within the int16_t that Bn_VertexCount returns.
bool RoomForVertex(Host& host, const VertexShape& shape) {
  if (shape.vertices.size() < kMaxVertices) {
    return true;
  }
  Problem(host, "the object has the most vertices it can hold");
  return false;
}

// A sweep the host can keep: at most a full turn either way.
double KeptSweep(Host& host, double sweep) {
  // The sign survives the limit: -400 becomes -360, while 360 itself is kept without a note. A NaN
  // would pass this comparison, so both callers turn away sweeps that are not finite beforehand.
  if (std::fabs(sweep) > 360) {
    Problem(host, "a sweep of " + std::to_string(sweep) + " degrees, kept as a full turn");
    return std::copysign(360.0, sweep);
  }
  return sweep;
}

// Attributes.

template <auto Field>
using FieldType = std::remove_cvref_t<decltype(std::declval<Attributes&>().*Field)>;

// Without an object the answer is the zero of the field's type, not the attribute's default: the
// weight reads 0 then, though a new object has 1.
template <auto Field> FieldType<Field> GetAttribute(Host& host, ObjectHandle object) {
  const DrawingObject* found = ObjectFor(host, object);
  return found != nullptr ? found->attributes.*Field : FieldType<Field>{};
}

// The value is stored as given. Without an object nothing changes, and ObjectFor has already noted
// the problem if there is one.
template <auto Field> void SetAttribute(Host& host, ObjectHandle object, FieldType<Field> value) {
  if (DrawingObject* found = ObjectFor(host, object)) {
    found->attributes.*Field = value;
  }
}

// Flag Index (0 to 5) of an object.
template <size_t Index> BnBool GetFlag(Host& host, ObjectHandle object) {
  const DrawingObject* found = ObjectFor(host, object);
  // The null test and the flag together form the condition, so a missing object reads as a flag
  // that is not set.
  return found != nullptr && found->attributes.flags[Index] ? 1 : 0;
}

template <size_t Index> void SetFlag(Host& host, ObjectHandle object) {
  if (DrawingObject* found = ObjectFor(host, object)) {
    found->attributes.flags[Index] = true;
  }
}

} // namespace

// The object chain: the drawing's objects in the order made, then the view.

ObjectHandle served::Bn_FirstObject(Host& host) {
  const auto& objects = host.Model().drawing.Objects();
  if (!objects.empty()) {
    return objects.front().handle;
  }
  // An empty drawing still has a chain when there is a view: it starts and ends with the view's
  // handle.
  return IsView(host, kViewObject) ? kViewObject : 0;
}

ObjectHandle served::Bn_NextObject(Host& host, ObjectHandle object) {
  // The view is handled before ObjectFor, which would otherwise note a problem at the normal end
  // of every walk that reaches the view.
  if (IsView(host, object)) {
    return 0;
  }
  // This check cannot be left to Drawing::Next, which answers 0 for a missing handle as well as
  // for the last object; the code below would then lead a bad handle on to the view.
  if (ObjectFor(host, object) == nullptr) {
    return 0;
  }
  const ObjectHandle next = host.Model().drawing.Next(object);
  // The view follows only when no object is left and there is a view. With objects 1 and 3 the
  // chain runs 1, 3, 31001, 0; without a view it runs 1, 3, 0.
  return next != 0 || !IsView(host, kViewObject) ? next : kViewObject;
}

int16_t served::Bn_GetObjectType(Host& host, ObjectHandle object) {
  // The view has no entry in the drawing, so its type is answered here, which lets a caller
  // walking the chain recognise its end.
  if (IsView(host, object)) {
    return kViewObjectType;
  }
  const DrawingObject* found = ObjectFor(host, object);
  return found != nullptr ? found->type : int16_t{0};
}

void served::Bn_GetObjectMatrix(Host& host, ObjectHandle object, WorldTransform* matrix) {
  if (!RequirePointer(host, matrix, "matrix")) {
    return;
  }
  // Only this branch writes the matrix. For handle 0 or an object of the drawing the caller's
  // matrix stays as it was.
  if (IsView(host, object)) {
    *matrix = host.Model().viewTransform;
  } else if (object != 0) {
    Problem(host,
            "object " + std::to_string(object) + " is not the view, the one object with a matrix");
  }
}

void served::Bn_ForEachObject(Host& host, int16_t, ObjectVisitProc visit, void* record,
                              HostEntry cbp) {
  if (!RequirePointer(host, reinterpret_cast<const void*>(visit), "callback")) {
    return;
  }
  // The objects there when the iteration starts, each while it is still
  // there: the callback may delete or add objects.
  std::vector<ObjectHandle> handles;
  // Handles are copied rather than pointers, since an Add or Delete in the callback makes pointers
  // to objects stale. With objects 1, 2 and 3, a callback that deletes 2 and adds 4 during its
  // first visit is called for 1 and 3 only.
  for (const DrawingObject& object : host.Model().drawing.Objects()) {
    handles.push_back(object.handle);
  }
  for (const ObjectHandle handle : handles) {
    // Find is used instead of ObjectFor so that an object deleted on the way is skipped without a
    // problem note.
    if (host.Model().drawing.Find(handle) != nullptr) {
      visit(handle, cbp, record);
    }
  }
}

// Objects in general.

BnBool served::Bn_BoundsOf(Host& host, ObjectHandle object, WorldRect* bounds) {
  if (!RequirePointer(host, bounds, "rectangle")) {
    return 0;
  }
  const DrawingObject* found = ObjectFor(host, object);
  if (found == nullptr) {
    return 0;
  }
  const std::optional<RectValues> box = OutlineBounds(OutlineOf(*found));
  // An existing object whose outline has no bounds still gets a rectangle written, the empty one,
  // along with the answer 0. For a missing object the rectangle is left alone.
  WriteRect(bounds, box.value_or(ReadRect(kEmptyWorldRect)));
  return box ? 1 : 0;
}

void served::Bn_RefreshObject(Host& host, ObjectHandle object, BnBool) {
  // A refresh leaves no trace but this count on the object; the last argument has no effect.
  if (DrawingObject* found = ObjectFor(host, object)) {
    ++found->refreshes;
  }
}

void served::Bn_DeleteObject(Host& host, ObjectHandle object, BnBool) {
  // ObjectFor goes first for the sake of its note, because Drawing::Delete only answers false for
  // a handle it does not hold.
  if (ObjectFor(host, object) != nullptr) {
    host.Model().drawing.Delete(object);
  }
}

ObjectHandle served::Bn_ConvertToPolygon(Host& host, ObjectHandle object, BnBool keepOriginal) {
  const DrawingObject* found = ObjectFor(host, object);
  // A locus is turned down without a note, unlike a handle that names no object.
  if (found == nullptr || found->type == kLocusType) {
    return 0;
  }
  DrawingObject polygon;
  // A polygon is copied from its vertices rather than its outline, so the kinds and radii it
  // carries are kept.
  if (found->type == kPolygonType) {
    polygon = PolygonObject(std::get<VertexShape>(found->shape).vertices,
                            std::get<VertexShape>(found->shape).closed);
  } else {
    const Outline outline = OutlineOf(*found);
    std::vector<Vertex> vertices;
    for (const WorldPoint& point : FollowOutline(outline)) {
      // Kind 0 is a sharp corner without a radius, so the new polygon's form rests entirely on the
      // points followed.
      vertices.push_back({point, 0, 0.0});
    }
    // Checked before anything in the drawing changes, so a refused conversion leaves the original
    // in place even when keepOriginal is 0.
    if (vertices.size() > kMaxVertices) {
      Problem(host, Named(object) + " would need " + std::to_string(vertices.size()) + " vertices");
      return 0;
    }
    polygon = PolygonObject(std::move(vertices), outline.closed);
  }
  // This must come before the Add, after which found may no longer be valid. The refresh count is
  // not carried over.
  polygon.attributes = found->attributes;
  const ObjectHandle made = host.Model().drawing.Add(std::move(polygon));
  // The polygon has its own handle at the end of the order and does not take the original's place:
  // converting 1 in a drawing of 1 and 2 without keeping it leaves 2 and 3.
  if (keepOriginal == 0) {
    host.Model().drawing.Delete(object);
  }
  return made;
}

// Lines and arcs.

ObjectHandle served::Bn_NewLine(Host& host, const WorldPoint* from, const WorldPoint* to) {
  if (!RequirePointers(host, {{from, "start"}, {to, "end"}})) {
    return 0;
  }
  return host.Model().drawing.Add(LineObject(*from, *to));
}

void served::Bn_LineEnds(Host& host, ObjectHandle object, WorldPoint* from, WorldPoint* to) {
  if (!RequirePointers(host, {{from, "start"}, {to, "end"}})) {
    return;
  }
  // Both points are written or neither is: when the object is not a line, the caller's values stay
  // as they were.
  if (const auto* line = ShapeFor<LineShape>(host, object, "a line")) {
    *from = line->from;
    *to = line->to;
  }
}

ObjectHandle served::Bn_NewArc(Host& host, const WorldRect* box, double start, double sweep) {
  if (!RequirePointer(host, box, "rectangle")) {
    return 0;
  }
  const RectValues r = ReadRect(*box);
  const double radiusX = (r.right - r.left) / 2;
  const double radiusY = (r.top - r.bottom) / 2;
  // Written as the negation of what is wanted so that a NaN radius, for which each comparison is
  // false, is refused along with zero and negative ones.
  if (!(radiusX > 0 && radiusY > 0 && std::isfinite(radiusX) && std::isfinite(radiusY) &&
        std::isfinite(start) && std::isfinite(sweep))) {
    Problem(host, "no arc fits a box of " + std::to_string(2 * radiusX) + " by " +
                      std::to_string(2 * radiusY) + " with angles " + std::to_string(start) +
                      " and " + std::to_string(sweep));
    return 0;
  }
  // A box from 0 to 10 across and 0 to 4 up gives the centre (5, 2) with radii 5 and 2.
  const WorldPoint centre((r.left + r.right) / 2, (r.bottom + r.top) / 2);
  return host.Model().drawing.Add(
      ArcObject(centre, radiusX, radiusY, start, KeptSweep(host, sweep)));
}

void served::Bn_ArcShape(Host& host, ObjectHandle object, double* start, double* sweep,
                         WorldPoint* centre, double* radiusX, double* radiusY) {
  if (!RequirePointers(host, {{start, "start angle"},
                              {sweep, "sweep"},
                              {centre, "centre"},
                              {radiusX, "horizontal radius"},
                              {radiusY, "vertical radius"}})) {
    return;
  }
  // The sweep answered is the one kept, so an arc made with a sweep of 400 reads back as 360.
  if (const auto* arc = ShapeFor<ArcShape>(host, object, "an arc")) {
    *start = arc->startAngle;
    *sweep = arc->sweepAngle;
    *centre = arc->centre;
    *radiusX = arc->radiusX;
    *radiusY = arc->radiusY;
  }
}

void served::Bn_SetArcAngles(Host& host, ObjectHandle object, double start, double sweep) {
  auto* arc = ShapeFor<ArcShape>(host, object, "an arc");
  if (arc == nullptr) {
    return;
  }
  // Both angles are checked before either is stored, so a bad sweep cannot leave a new start
  // beside the old sweep.
  if (!std::isfinite(start) || !std::isfinite(sweep)) {
    Problem(host, "angles " + std::to_string(start) + " and " + std::to_string(sweep) +
                      " left the arc as it was");
    return;
  }
  // The start is stored as given, without being brought into one turn: 450 stays 450. Only the
  // sweep is limited.
  arc->startAngle = start;
  arc->sweepAngle = KeptSweep(host, sweep);
}

// Polygons and vertices.

ObjectHandle served::Bn_NewPolygon(Host& host) {
  // The polygon begins empty and open; Bn_AddVertex and Bn_InsertVertex fill it and Bn_SetClosed
  // closes it.
  return host.Model().drawing.Add(PolygonObject({}, false));
}

int16_t served::Bn_VertexCount(Host& host, ObjectHandle object) {
  const VertexShape* shape = VerticesFor(host, object);
  // The cast keeps the value as long as whatever fills a shape respects kMaxVertices, the largest
  // int16_t.
  return shape != nullptr ? static_cast<int16_t>(shape->vertices.size()) : int16_t{0};
}

BnBool served::Bn_IsClosed(Host& host, ObjectHandle object) {
  const DrawingObject* found = ObjectFor(host, object);
  if (found == nullptr) {
    return 0;
  }
  if (const auto* shape = std::get_if<VertexShape>(&found->shape)) {
    return shape->closed ? 1 : 0;
  }
  // Boxes count as closed by their nature. Lines, loci and arcs answer 0, an arc whatever its
  // sweep.
  return std::holds_alternative<BoxShape>(found->shape) ? 1 : 0;
}

void served::Bn_SetClosed(Host& host, ObjectHandle object, BnBool closed) {
  // Narrower than Bn_IsClosed, which answers for all shapes: here anything but a polygon or
  // polyline is a problem. Any nonzero value closes.
  if (VertexShape* shape = VerticesFor(host, object)) {
    shape->closed = closed != 0;
  }
}

void served::Bn_GetVertex(Host& host, ObjectHandle object, int16_t index, WorldPoint* point,
                          int32_t* kind, double* radius) {
  if (!RequirePointers(host, {{point, "point"}, {kind, "kind"}, {radius, "radius"}})) {
    return;
  }
  const VertexShape* shape = VerticesFor(host, object);
  // The null test must stay first, since the index check reads the shape. If either fails, the
  // three outputs are not written.
  if (shape != nullptr && VertexIndexOk(host, *shape, index)) {
    const Vertex& vertex = shape->vertices[static_cast<size_t>(index - 1)];
    *point = vertex.point;
    *kind = vertex.kind;
    *radius = vertex.radius;
  }
}

void served::Bn_SetVertex(Host& host, ObjectHandle object, int16_t index, const WorldPoint* point,
                          int32_t kind, const double* radius, BnBool) {
  if (!RequirePointers(host, {{point, "point"}, {radius, "radius"}})) {
    return;
  }
  VertexShape* shape = VerticesFor(host, object);
  if (shape != nullptr && VertexIndexOk(host, *shape, index)) {
    // The whole vertex is replaced, so a caller that means to move only the point has to pass the
    // present kind and radius back in.
    shape->vertices[static_cast<size_t>(index - 1)] = Vertex{*point, kind, *radius};
  }
}

void served::Bn_InsertVertex(Host& host, ObjectHandle object, const WorldPoint* point,
                             int16_t index, int32_t kind, const double* radius, BnBool) {
  if (!RequirePointers(host, {{point, "point"}, {radius, "radius"}})) {
    return;
  }
  VertexShape* shape = VerticesFor(host, object);
  if (shape != nullptr && VertexIndexOk(host, *shape, index, true) && RoomForVertex(host, *shape)) {
    // The new vertex goes in front of the one that had the index: X inserted at 2 into A, B, C
    // gives A, X, B, C, and at 4 it goes to the end.
    shape->vertices.insert(shape->vertices.begin() + (index - 1), Vertex{*point, kind, *radius});
  }
}

void served::Bn_AddVertex(Host& host, ObjectHandle object, const WorldPoint* point, int32_t kind,
                          const double* radius, BnBool) {
  // The radius pointer is required for every kind, including sharp corners, which make no use of
  // the radius.
  if (!RequirePointers(host, {{point, "point"}, {radius, "radius"}})) {
    return;
  }
  VertexShape* shape = VerticesFor(host, object);
  if (shape != nullptr && RoomForVertex(host, *shape)) {
    shape->vertices.push_back(Vertex{*point, kind, *radius});
  }
}

void served::Bn_DeleteVertex(Host& host, ObjectHandle object, int16_t index) {
  VertexShape* shape = VerticesFor(host, object);
  if (shape != nullptr && VertexIndexOk(host, *shape, index)) {
    // Later vertices move down by one, so after deleting 2 of 4 the former 3 is the new 2. An
    // object that loses its last vertex stays in the drawing.
    shape->vertices.erase(shape->vertices.begin() + (index - 1));
  }
}

// Intersections.

MemHandle served::Bn_Intersections(Host& host, ObjectHandle a, ObjectHandle b, BnBool asDrawn) {
  const DrawingObject* first = ObjectFor(host, a);
  // Looked up before the first result is tested, so two bad handles give a problem each in one
  // call.
  const DrawingObject* second = ObjectFor(host, b);
  if (first == nullptr || second == nullptr) {
    return nullptr;
  }
  const std::vector<WorldPoint> points =
      OutlineMeetings(OutlineOf(*first, asDrawn == 0), OutlineOf(*second, asDrawn == 0));
  // Added before the empty case returns, so a call that finds nothing still shows "0 points". That
  // tells it from one that failed on a handle, which returns null too.
  host.AppendToCall(points.size() == 1 ? "1 point" : std::to_string(points.size()) + " points");
  if (points.empty()) {
    return nullptr;
  }
  // The block holds the points one after another with no count in front; the count is the block's
  // size divided by sizeof(WorldPoint).
  const auto size = static_cast<int32_t>(points.size() * sizeof(WorldPoint));
  const MemHandle list = host.Handles().New(size, host.Line());
  std::memcpy(*list, points.data(), points.size() * sizeof(WorldPoint));
  return list;
}

void served::Bn_SegmentIntersection(Host& host, const WorldPoint* a1, const WorldPoint* a2,
                                    const WorldPoint* b1, const WorldPoint* b2, BnBool* parallel,
                                    BnBool* meet, WorldPoint* at) {
  if (!RequirePointers(host, {{a1, "first segment's start"},
                              {a2, "first segment's end"},
                              {b1, "second segment's start"},
                              {b2, "second segment's end"},
                              {parallel, "parallel flag"},
                              {meet, "meet flag"},
                              {at, "point"}})) {
    return;
  }
  const SegmentCrossing crossing = CrossSegments(*a1, *a2, *b1, *b2);
  *parallel = crossing.parallel ? 1 : 0;
  *meet = crossing.meet ? 1 : 0;
  // The two flags are written on every call that gets this far, but the point only when there is
  // one, so a caller must not count on it being set.
  if (crossing.at) {
    *at = *crossing.at;
  }
}

void served::Bn_SegmentBoxHits(Host& host, const WorldPoint* from, const WorldPoint* to,
                               const WorldRect* box, TSegmentBoxHits* hits) {
  if (!RequirePointers(host, {{from, "segment's start"},
                              {to, "segment's end"},
                              {box, "rectangle"},
                              {hits, "record"}})) {
    return;
  }
  const std::vector<WorldPoint> points = SegmentBoxHits(*from, *to, ReadRect(*box));
  // The result is built here in full, so hits that were not found read as (0, 0) with their valid
  // flag 0. A single hit fills only the first pair.
  TSegmentBoxHits record{};
  record.first = WorldPoint(0, 0);
  record.second = WorldPoint(0, 0);
  if (!points.empty()) {
    record.first = points[0];
    record.firstValid = 1;
  }
  if (points.size() > 1) {
    record.second = points[1];
    record.secondValid = 1;
  }
  // The caller's record is overwritten as a whole, even without a hit, so nothing from an earlier
  // call remains in it.
  std::memcpy(static_cast<void*>(hits), &record, sizeof record);
}

// Attributes.

// The getter and setter of an attribute held by value.
#define BN_ATTRIBUTE(Getter, Setter, Field)                                                        \
  FieldType<&Attributes::Field> served::Getter(Host& host, ObjectHandle object) {                  \
    return GetAttribute<&Attributes::Field>(host, object);                                         \
  }                                                                                                \
  void served::Setter(Host& host, ObjectHandle object, FieldType<&Attributes::Field> value) {      \
    SetAttribute<&Attributes::Field>(host, object, value);                                         \
  }
// The value's type follows from the field: int32_t for fill and dash, int16_t for weight and pen.
// Class and markers are written out below because their getters answer through pointers.
BN_ATTRIBUTE(Bn_GetAttribute1, Bn_SetAttribute9, fill)
BN_ATTRIBUTE(Bn_GetAttribute2, Bn_SetAttribute10, weight)
BN_ATTRIBUTE(Bn_GetAttribute3, Bn_SetAttribute11, pen)
BN_ATTRIBUTE(Bn_GetAttribute70, Bn_SetAttribute71, dash)
#undef BN_ATTRIBUTE

void served::Bn_GetAttribute62(Host& host, ObjectHandle object, int32_t* value) {
  if (RequirePointer(host, value, "value")) {
    // Without an object the caller's value is left alone, where the getters that return by value
    // answer 0.
    if (const DrawingObject* found = ObjectFor(host, object)) {
      *value = found->attributes.objectClass;
    }
  }
}

void served::Bn_GetAttribute33(Host& host, ObjectHandle object, int16_t* style, int16_t* length,
                               int16_t* width, uint8_t* atStart, uint8_t* atEnd) {
  if (!RequirePointers(host, {{style, "style"},
                              {length, "length"},
                              {width, "width"},
                              {atStart, "start flag"},
                              {atEnd, "end flag"}})) {
    return;
  }
  if (const DrawingObject* found = ObjectFor(host, object)) {
    // All five values come from the same object and are written together, or not at all when there
    // is none.
    const EndMarkers& m = found->attributes.markers;
    *style = m.style;
    *length = m.length;
    *width = m.width;
    *atStart = m.atStart;
    *atEnd = m.atEnd;
  }
}

void served::Bn_SetAttribute272(Host& host, ObjectHandle object, int16_t style, int16_t length,
                                int16_t width, uint8_t atStart, uint8_t atEnd) {
  if (DrawingObject* found = ObjectFor(host, object)) {
    // The five values are replaced at once, so changing one of them means reading the rest first
    // with Bn_GetAttribute33.
    found->attributes.markers = EndMarkers{style, length, width, atStart, atEnd};
  }
}

void served::Bn_SetAttribute63(Host& host, ObjectHandle object, int32_t value) {
  SetAttribute<&Attributes::objectClass>(host, object, value);
}

// Flag Index, read by selector 420 + Index and set by 426 + Index.
#define BN_FLAG(Index, Getter, Setter)                                                             \
  BnBool served::Getter(Host& host, ObjectHandle object) {                                         \
    return GetFlag<Index>(host, object);                                                           \
  }                                                                                                \
  void served::Setter(Host& host, ObjectHandle object) {                                           \
    SetFlag<Index>(host, object);                                                                  \
  }
// The index ties the pair to one place in the array of six: 0 joins 420 with 426, and 5 joins 425
// with 431.
BN_FLAG(0, Bn_GetFlag420, Bn_SetFlag426)
BN_FLAG(1, Bn_GetFlag421, Bn_SetFlag427)
BN_FLAG(2, Bn_GetFlag422, Bn_SetFlag428)
BN_FLAG(3, Bn_GetFlag423, Bn_SetFlag429)
BN_FLAG(4, Bn_GetFlag424, Bn_SetFlag430)
BN_FLAG(5, Bn_GetFlag425, Bn_SetFlag431)
#undef BN_FLAG
