// tool/PlanView.h
//
// Whether the host's current view looks straight down: the first object of
// type 31 in the host's object chain holds the view's transform, and the
// view is a plan view when that transform's rotation rows are signed unit
// axes. No such object counts as a plan view.
//
//   WorldTransform m;  m.SetToIdentity();
//   IsAxisAlignedMatrix(m);        // true
//   IsPlanView(cbp);               // true without a view object
#pragma once

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

// The object type of the view object.
inline constexpr int16_t kPlanViewObjectType = 31;

bool IsPlanView(HostEntry cbp);

// True when each of the rows 0 to 2 has (|a| + |b|) + |c| exactly 1.0; the
// translation row is not read.
bool IsAxisAlignedMatrix(const WorldTransform& matrix);
