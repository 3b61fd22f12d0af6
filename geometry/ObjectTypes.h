// geometry/ObjectTypes.h
//
// The host's object type codes (Bn_GetObjectType) that the geometry library
// knows. Lines, polygons, polylines and arcs it reads itself; rectangles,
// rounded rectangles and ovals it reads as the polygon the host converts
// them to; a locus is hit everywhere.
//
//   Bn_GetObjectType(cbp, handle) == ObjectType::kArc;   // TArcGeometry reads it
#pragma once

#include <cstdint>

namespace ObjectType {
inline constexpr int16_t kLine = 2;
inline constexpr int16_t kRectangle = 3;
inline constexpr int16_t kLocus = 4;
inline constexpr int16_t kPolygon = 5;
inline constexpr int16_t kArc = 6;
inline constexpr int16_t kPolyline = 8;
inline constexpr int16_t kRoundedRectangle = 13;
inline constexpr int16_t kOval = 21;
} // namespace ObjectType
