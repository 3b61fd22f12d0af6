// tool/Measure.h
//
// The measurements of a draw event: the path made of the placed points and
// the cursor, fetched afresh from the host, written into the tool's fields of
// the measuring layout.
//
//   Measure2D(cbp, userData);  // "%Slope:", "Perimeter:", "Area:", print size
//   Measure3D(cbp, userData);  // "L:", "Elev:", "3DPerimeter:"
//
// Without a placed point (a count of 0, or of -1 from a host without the
// routine) nothing is written and the fields keep their values.
#pragma once

#include "host/BnHostTypes.h"

// 2D: the slope of the last segment in percent, the length of the open path,
// the area fanned from the first point (every coordinate divided by the
// host's area unit, asked afresh for each), and the printed size of the last
// segment in cm or inches.
void Measure2D(HostEntry cbp, MemHandle* userData);

// 3D: the length of the last segment, its elevation in degrees and the
// length of the whole path.
void Measure3D(HostEntry cbp, MemHandle* userData);
