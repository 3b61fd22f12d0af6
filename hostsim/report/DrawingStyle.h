// hostsim/report/DrawingStyle.h
//
// How the document's objects are drawn, the same on the page and in the
// picture: each object's outline followed as a polygon (arcs as the
// polygons Bn_ConvertToPolygon makes), in its pen's colour of the palette,
// its weight in pixels (a hairline half a pixel), its dash pattern, and for
// closed outlines with a fill its fill's colour at a quarter opacity.
//
//   DrawingObject line = LineObject(WorldPoint(0, 0), WorldPoint(40, 0));
//   line.attributes.pen = 3;
//   line.attributes.dash = 1;
//   StyleOf(line);                            // {"#2e6fd0", 1, {8, 4}, null}
//   DrawingJson(model.drawing)[0];            // {"type": 2, "closed": false,
//                                             //  "points": [[0, 0], [40, 0]], "pen": "#2e6fd0",
//                                             //  "width": 1, "dash": [8, 4], "fill": null}
#pragma once

#include <vector>

#include "hostsim/model/Drawing.h"
#include "hostsim/report/JsonReport.h"

inline constexpr double kFillOpacity = 0.25;

struct ObjectStyle {
  const char* pen;            // "#2e6fd0"
  double width;               // in pixels
  std::vector<double> dashes; // dash and gap lengths in pixels; empty: solid
  const char* fill;           // null: not filled
};

// The colour of a pen or fill attribute: the palette's, by value modulo 8.
const char* PaletteColour(int32_t value);

ObjectStyle StyleOf(const DrawingObject& object);

// The drawing's objects as the page draws them: {"type", "closed",
// "points" ([x, y] of the outline followed; none for an object without an
// outline), "pen", "width", "dash", "fill" (null when not filled)}.
Json DrawingJson(const Drawing& drawing);
