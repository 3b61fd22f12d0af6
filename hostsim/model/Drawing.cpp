// hostsim/model/Drawing.cpp: the document's objects.
#include "hostsim/model/Drawing.h"

#include <algorithm>
#include <utility>

namespace {

// The handle is not set here; Drawing::Add assigns it.
DrawingObject Made(int16_t type, Shape shape) {
  DrawingObject object;
  object.type = type;
  object.shape = std::move(shape);
  return object;
}

// Sorting the coordinates makes the order of the corners irrelevant: (3, 1) with (0, 5) gives x
// from 0 to 3 and y from 1 to 5.
BoxShape Box(const WorldPoint& a, const WorldPoint& b, double cornerRadius) {
  return BoxShape{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                  cornerRadius};
}

} // namespace

DrawingObject LineObject(const WorldPoint& from, const WorldPoint& to) {
  return Made(kLineType, LineShape{from, to});
}

DrawingObject ArcObject(const WorldPoint& centre, double radiusX, double radiusY, double startAngle,
                        double sweepAngle) {
  return Made(kArcType, ArcShape{centre, radiusX, radiusY, startAngle, sweepAngle});
}

DrawingObject PolygonObject(std::vector<Vertex> vertices, bool closed) {
  return Made(kPolygonType, VertexShape{std::move(vertices), closed});
}

DrawingObject PolylineObject(std::vector<Vertex> vertices, bool closed) {
  return Made(kPolylineType, VertexShape{std::move(vertices), closed});
}

DrawingObject RectangleObject(const WorldPoint& corner, const WorldPoint& opposite) {
  return Made(kRectangleType, Box(corner, opposite, 0));
}

DrawingObject RoundedRectangleObject(const WorldPoint& corner, const WorldPoint& opposite,
                                     double cornerRadius) {
  BoxShape box = Box(corner, opposite, 0);
  // The radius is at most half the shorter side: a 10 by 4 box asked for 3 gets 2, and a negative
  // radius becomes 0. Box has sorted the sides, so the upper limit is not below 0, as std::clamp
  // requires.
  box.cornerRadius =
      std::clamp(cornerRadius, 0.0, std::min(box.right - box.left, box.top - box.bottom) / 2);
  return Made(kRoundedRectangleType, box);
}

DrawingObject OvalObject(const WorldPoint& corner, const WorldPoint& opposite) {
  return Made(kOvalType, Box(corner, opposite, 0));
}

DrawingObject LocusObject(const WorldPoint& at) {
  return Made(kLocusType, LocusShape{at});
}

std::string TypeName(int16_t type) {
  switch (type) {
  case kLineType:
    return "line";
  case kRectangleType:
    return "rectangle";
  case kLocusType:
    return "locus";
  case kPolygonType:
    return "polygon";
  case kArcType:
    return "arc";
  case kPolylineType:
    return "polyline";
  case kRoundedRectangleType:
    return "rounded rectangle";
  case kOvalType:
    return "oval";
  case kViewObjectType:
    return "view";
  // The number stays in the text, so types without a name can still be told apart.
  default:
    return "type " + std::to_string(type);
  }
}

// Handles only grow and are appended in that order, which keeps fObjects sorted for the binary
// search in Find. The view's handle is skipped, so no added object can be mistaken for the view.
ObjectHandle Drawing::Add(DrawingObject object) {
  if (fNextHandle == kViewObject) {
    ++fNextHandle;
  }
  object.handle = fNextHandle++;
  fObjects.push_back(std::move(object));
  return fObjects.back().handle;
}

DrawingObject* Drawing::Find(ObjectHandle handle) {
  // std::as_const selects the const overload; without it this function would call itself without
  // end. The Drawing is not const here, so the cast may drop the const again.
  return const_cast<DrawingObject*>(std::as_const(*this).Find(handle));
}

const DrawingObject* Drawing::Find(ObjectHandle handle) const {
  const auto found = std::lower_bound(
      fObjects.begin(), fObjects.end(), handle,
      [](const DrawingObject& object, ObjectHandle h) { return object.handle < h; });
  return found != fObjects.end() && found->handle == handle ? &*found : nullptr;
}

// A handle that was given out but is no longer found must have been deleted. If the next handle is
// 10, then 10 is unknown, as are 0 and negative handles.
ObjectStatus Drawing::Status(ObjectHandle handle) const {
  if (Find(handle) != nullptr) {
    return ObjectStatus::kPresent;
  }
  // Every handle below the next one was handed out, except the view's.
  return handle > 0 && handle < fNextHandle && handle != kViewObject ? ObjectStatus::kDeleted
                                                                     : ObjectStatus::kUnknown;
}

// fNextHandle stays as it is, so the handle is not given out again and Status can report it as
// deleted. Later objects move down one place, which makes pointers to them from Find stale.
bool Drawing::Delete(ObjectHandle handle) {
  const DrawingObject* object = Find(handle);
  if (object == nullptr) {
    return false;
  }
  fObjects.erase(fObjects.begin() + (object - fObjects.data()));
  return true;
}

// Objects follow in the order they were added, and 0 ends the walk. A deleted handle also gives 0,
// so a loop that deletes as it goes must ask for the next handle before the deletion.
ObjectHandle Drawing::Next(ObjectHandle handle) const {
  const DrawingObject* object = Find(handle);
  if (object == nullptr || object == &fObjects.back()) {
    return 0;
  }
  // The neighbour exists because the last object was ruled out above; its handle may be more than
  // one higher where objects were deleted.
  return object[1].handle;
}
