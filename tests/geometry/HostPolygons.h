// tests/geometry/HostPolygons.h
//
// A fixture for the polygon tests against hostsim's document, in process:
// polygons put into the drawing from point lists, their vertices read back,
// the host calls counted by routine, and a check after each test that the
// host noticed no misuse (a vertex index out of range, a null pointer).
//
//   ObjectHandle square = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
//   TPolyGeometry poly(cbp, square);
//   Points(square);                          // the four points, in order
//   host.SetTracing(true); poly.Area();
//   Calls("Bn_GetVertex");                   // 4
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostsim/model/Drawing.h"
#include "hostsim/model/Host.h"

class HostPolygons : public testing::Test {
protected:
  ObjectHandle Polygon(const std::vector<WorldPoint>& points, bool closed = true) {
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const WorldPoint& p : points) {
      vertices.push_back(Vertex{p, 0, 0.0});
    }
    return host.Model().drawing.Add(PolygonObject(std::move(vertices), closed));
  }

  const VertexShape& Shape(ObjectHandle handle) {
    return std::get<VertexShape>(host.Model().drawing.Find(handle)->shape);
  }

  std::vector<WorldPoint> Points(ObjectHandle handle) {
    std::vector<WorldPoint> points;
    for (const Vertex& v : Shape(handle).vertices) {
      points.push_back(v.point);
    }
    return points;
  }

  // The calls of `routine` traced since the last call of Calls (tracing
  // must be on), the others dropped.
  size_t Calls(const std::string& routine) {
    size_t count = 0;
    for (const TraceCall& call : host.TakeTrace()) {
      count += call.text.starts_with(routine + "(") ? 1 : 0;
    }
    return count;
  }

  // Every host call traced since the last TakeTrace.
  size_t AllCalls() { return host.TakeTrace().size(); }

  void TearDown() override {
    for (const HostNote& note : host.TakeNotes()) {
      ADD_FAILURE() << note.text;
    }
  }

  Host host;
  HostEntry cbp = host.Entry();
};
