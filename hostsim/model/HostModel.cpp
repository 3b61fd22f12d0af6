// hostsim/model/HostModel.cpp: the simulated host's state.
#include "hostsim/model/HostModel.h"

#include <cmath>

WorldTransform HostModel::IdentityTransform() {
  WorldTransform t;
  t.row0 = WorldPoint3(1, 0, 0);
  t.row1 = WorldPoint3(0, 1, 0);
  t.row2 = WorldPoint3(0, 0, 1);
  t.row3 = WorldPoint3(0, 0, 0);
  return t;
}

// The three rows have length 1 and are perpendicular to each other, so the view rotates without
// scaling. For row1, 1/6 + 1/6 + 4/6 = 1, and its product with row0 is -cs + cs = 0.
WorldTransform HostModel::ObliqueTransform() {
  const double c = std::sqrt(0.5);
  const double s = std::sqrt(1.0 / 6.0);
  const double t = std::sqrt(1.0 / 3.0);
  WorldTransform m;
  m.row0 = WorldPoint3(c, c, 0);
  m.row1 = WorldPoint3(-s, s, 2 * s);
  m.row2 = WorldPoint3(t, -t, t);
  m.row3 = WorldPoint3(0, 0, 0);
  return m;
}

void HostModel::SetView(ViewKind kind) {
  view = kind;
  if (kind == ViewKind::kOblique) {
    viewTransform = ObliqueTransform();
  } else if (kind != ViewKind::kMatrix) {
    // kPlan and kNone both fall back to identity, so no rows of an earlier view linger. kMatrix
    // keeps the transform it finds.
    viewTransform = IdentityTransform();
  }
}

void HostModel::SetViewMatrix(const double (&rows)[9]) {
  view = ViewKind::kMatrix;
  viewTransform.row0 = WorldPoint3(rows[0], rows[1], rows[2]);
  viewTransform.row1 = WorldPoint3(rows[3], rows[4], rows[5]);
  viewTransform.row2 = WorldPoint3(rows[6], rows[7], rows[8]);
  viewTransform.row3 = WorldPoint3(0, 0, 0);
}

// A bare number wins over a unit.
double HostModel::AreaUnitLength() const {
  if (areaUnit.number) {
    return *areaUnit.number;
  }
  return areaUnit.unit == nullptr ? 1.0 : UnitRatio(*areaUnit.unit, *unit);
}

// With a unit of 1 mm and a scale of 100, a length of 2540 gives 2540 / 25.4 / 100 = 1 inch.
double HostModel::PageInches(double length) const {
  return length * unit->millimetres / 25.4 / scale;
}

// Hands over the address of placed, not a copy of the path, so the result must not outlive this
// model.
BarGeometry HostModel::Geometry() const {
  return BarGeometry{&placed, cursor, viewTransform, unit};
}
