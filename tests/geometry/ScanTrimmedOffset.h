// tests/geometry/ScanTrimmedOffset.h
//
// The trimmed offset as its plain definition builds it: the offset vertices
// appended one by one, each newest edge tested against every older edge with
// FindNewEdgeCrossing (the latest first, every vertex read from the host at
// every test), and the loop it closes cut off at the crossing. It costs a
// host call per older edge and new vertex, so it grows with the square of
// the vertex count. MakeOffsetPolygon finds the same crossings through a tree
// of edge boxes: the tests hold it to this reference vertex for vertex and
// query for query, and the benchmarks measure it against this.
//
//   TPolyGeometry source(cbp, outline);
//   ObjectHandle offset = ScanTrimmedOffset(cbp, source, 2);
//   // the same vertices as source.MakeOffsetPolygon(2, true) makes
#pragma once

#include <cstdint>

#include "geometry/CopyAttributes.h"
#include "geometry/TPolyGeometry.h"
#include "geometry/VectorHelpers.h"
#include "host/BnGlue.h"

inline ObjectHandle ScanTrimmedOffset(HostEntry cbp, TPolyGeometry& source, double d) {
  if (source.GetHandle() == 0 || d == 0.0) {
    return 0;
  }
  const ObjectHandle made = Bn_NewPolygon(cbp);
  if (made == 0) {
    return 0;
  }
  Bn_SetClosed(cbp, made, source.IsClosed() ? 1 : 0);
  const int16_t count = source.GetCount();
  if (count > 1 && NearlySamePoint(source.GetVertex(1), source.GetVertex(count))) {
    source.DeleteVertex(count);
  }
  TPolyGeometry offset(cbp, made);
  for (int32_t r = 1; r <= source.GetCount(); ++r) {
    offset.AddVertex(source.OffsetVertex(static_cast<int16_t>(r), d));
    int16_t k = offset.GetCount();
    WorldPoint crossing(0, 0);
    if (r > 2 && offset.FindNewEdgeCrossing(&k, &crossing)) {
      int32_t last = offset.GetCount() - 1;
      while (k > 0 && k < last) {
        offset.DeleteVertex(static_cast<int16_t>(last));
        --last;
      }
      offset.InsertVertex(crossing, static_cast<int16_t>(k + 1));
    }
  }
  CopyAttributes(cbp, source.GetHandle(), made);
  return made;
}
