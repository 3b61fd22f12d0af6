// hostsim/model/Drawing.h
//
// The document's drawing: the objects that sessions draw and that the
// plug-in creates through the host routines, each with its handle, its type
// code, its shape and its drawing attributes, kept in the order made. The
// type codes and what each shape means are listed in docs/hostsim.md.
// Handles count from 1 and are never used twice, so a handle of a deleted
// object is told from one never handed out; none equals the view object's.
//
//   Drawing drawing;
//   ObjectHandle a = drawing.Add(LineObject(WorldPoint(0, 0), WorldPoint(10, 0)));  // 1
//   ObjectHandle b = drawing.Add(OvalObject(WorldPoint(0, 0), WorldPoint(4, 2)));   // 2
//   drawing.Next(a);                         // 2
//   drawing.Find(b)->type;                   // 21 (kOvalType)
//   drawing.Delete(a);                       // true
//   drawing.Status(a);                       // ObjectStatus::kDeleted
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// The object type codes of the drawing.
inline constexpr int16_t kLineType = 2;
inline constexpr int16_t kRectangleType = 3;
inline constexpr int16_t kLocusType = 4;
inline constexpr int16_t kPolygonType = 5;
inline constexpr int16_t kArcType = 6;
inline constexpr int16_t kPolylineType = 8;
inline constexpr int16_t kRoundedRectangleType = 13;
inline constexpr int16_t kOvalType = 21;

// The view object (see HostModel) ends the object chain; no drawing object
// has its handle.
inline constexpr int16_t kViewObjectType = 31;
inline constexpr ObjectHandle kViewObject = 31001;

// The vertex kind that rounds a polyline's corner with its radius; every
// other kind is a sharp corner, and polygons keep kinds without using them.
inline constexpr int32_t kRoundedVertex = 1;

// The most vertices an object can hold: indices are 16-bit, from 1.
inline constexpr size_t kMaxVertices = 32767;

// One vertex of a polygon or polyline.
struct Vertex {
  WorldPoint point;
  int32_t kind;
  double radius;
};

// A line from one point to another (type 2).
struct LineShape {
  WorldPoint from;
  WorldPoint to;
};

// An arc of an axis-aligned ellipse (type 6): the points centre + (radiusX
// cos t, radiusY sin t) for t from startAngle to startAngle + sweepAngle, in
// degrees; a positive sweep runs counter-clockwise.
struct ArcShape {
  WorldPoint centre;
  double radiusX;
  double radiusY;
  double startAngle;
  double sweepAngle;
};

// The vertices of a polygon (type 5, straight edges) or a polyline (type 8,
// with rounded corners), open or closed.
struct VertexShape {
  std::vector<Vertex> vertices;
  bool closed;
};

// An axis-aligned box: a rectangle (type 3), a rectangle with corners
// rounded by cornerRadius (type 13), or the oval inscribed in it (type 21).
struct BoxShape {
  double left;
  double bottom;
  double right;
  double top;
  double cornerRadius; // type 13 only
};

// A single point (type 4).
struct LocusShape {
  WorldPoint at;
};

using Shape = std::variant<LineShape, ArcShape, VertexShape, BoxShape, LocusShape>;

// End markers of a line or arc: style, length, width, and whether they
// are drawn at the start and at the end.
struct EndMarkers {
  int16_t style = 0;
  int16_t length = 0;
  int16_t width = 0;
  uint8_t atStart = 0;
  uint8_t atEnd = 0;
};

// The drawing attributes that the attribute routines read and write, with
// their selectors (getter / setter). Each flag 420 to 425 is set by the
// setter six above it and never cleared.
struct Attributes {
  int32_t fill = 0;        // 1 / 9: 0 no fill, else a colour of the palette
  int16_t weight = 1;      // 2 / 10: the pen's width in the picture, in pixels
  int16_t pen = 0;         // 3 / 11: the pen's colour of the palette
  int32_t objectClass = 0; // 62 / 63
  EndMarkers markers;      // 33 / 272
  int32_t dash = 0;        // 70 / 71: 0 solid, 1 dashed, 2 dotted, else dash-dot
  std::array<bool, 6> flags{};
};

// One object of the drawing: its type code says which shape it has (a
// VertexShape for types 5 and 8, a BoxShape for 3, 13 and 21).
struct DrawingObject {
  ObjectHandle handle = 0; // given by Drawing::Add
  int16_t type = 0;
  Shape shape;
  Attributes attributes;
  int refreshes = 0; // Bn_RefreshObject calls
};

// New objects with the default attributes, not yet in a drawing. Boxes take
// any two opposite corners; the rounded rectangle's radius is at most half
// its shorter side.
DrawingObject LineObject(const WorldPoint& from, const WorldPoint& to);
DrawingObject ArcObject(const WorldPoint& centre, double radiusX, double radiusY, double startAngle,
                        double sweepAngle);
DrawingObject PolygonObject(std::vector<Vertex> vertices, bool closed);
DrawingObject PolylineObject(std::vector<Vertex> vertices, bool closed);
DrawingObject RectangleObject(const WorldPoint& corner, const WorldPoint& opposite);
DrawingObject RoundedRectangleObject(const WorldPoint& corner, const WorldPoint& opposite,
                                     double cornerRadius);
DrawingObject OvalObject(const WorldPoint& corner, const WorldPoint& opposite);
DrawingObject LocusObject(const WorldPoint& at);

// What the drawing knows of a handle.
enum class ObjectStatus { kPresent, kDeleted, kUnknown };

// "line", "arc", ... for a type code; "type N" for another one.
std::string TypeName(int16_t type);

// The objects of the document, by handle and in the order made.
class Drawing {
public:
  // Adds the object under a new handle and returns the handle.
  ObjectHandle Add(DrawingObject object);

  // The object, or null when it is not in the drawing. The pointer is good
  // until the next Add or Delete.
  DrawingObject* Find(ObjectHandle handle);
  const DrawingObject* Find(ObjectHandle handle) const;

  // Whether the handle names an object, a deleted one, or none ever made.
  ObjectStatus Status(ObjectHandle handle) const;

  // Removes the object; false when it is not in the drawing.
  bool Delete(ObjectHandle handle);

  // The objects in the order made.
  const std::vector<DrawingObject>& Objects() const { return fObjects; }

  // The handle made after this object's that is still there, 0 after the
  // last (also for a handle not in the drawing).
  ObjectHandle Next(ObjectHandle handle) const;

private:
  std::vector<DrawingObject> fObjects; // ascending handles
  ObjectHandle fNextHandle = 1;
};
