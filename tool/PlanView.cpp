// tool/PlanView.cpp: the plan-view test.
#include "tool/PlanView.h"

#include <cmath>

#include "host/BnGlue.h"

namespace {

bool IsSignedUnitAxis(const WorldPoint3& row) {
  return (std::fabs(row.x) + std::fabs(row.y)) + std::fabs(row.z) == 1.0;
}

} // namespace

bool IsAxisAlignedMatrix(const WorldTransform& matrix) {
  return IsSignedUnitAxis(matrix.row0) && IsSignedUnitAxis(matrix.row1) &&
         IsSignedUnitAxis(matrix.row2);
}

bool IsPlanView(HostEntry cbp) {
  // An empty chain (first object 0) holds no view object; the host is never
  // asked about the null handle.
  ObjectHandle object = Bn_FirstObject(cbp);
  if (object == 0) {
    return true;
  }
  int16_t type = Bn_GetObjectType(cbp, object);
  while (type != kPlanViewObjectType) {
    object = Bn_NextObject(cbp, object);
    if (object == 0) {
      return true;
    }
    type = Bn_GetObjectType(cbp, object);
  }
  WorldTransform matrix;
  matrix.SetToIdentity();
  Bn_GetObjectMatrix(cbp, object, &matrix);
  return IsAxisAlignedMatrix(matrix);
}
