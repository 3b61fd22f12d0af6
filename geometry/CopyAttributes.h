// geometry/CopyAttributes.h
//
// The copy of an object's drawing attributes to another object, as the
// geometry library does for every object it derives from one of the
// drawing's (an offset copy, a piece of a split): fill, pen weight, pen
// colour, class, the end markers of lines and arcs, the dash style, and six
// flags that are only ever set on the target, never cleared.
//
//   CopyAttributes(cbp, line, offsetLine);   // offsetLine now looks like line
//   CopyAttributes(cbp, line, 0);            // nothing: no target
#pragma once

#include "host/BnHostTypes.h"

// Reads each attribute of source from the host and stores it on target:
// attributes 3, 1, 2, 62 (by setters 11, 9, 10, 63), the end markers (33
// to 272) only when source is a line or an arc, attribute 70 (to 71), then
// flags 422, 421, 425, 424, 423 and 420, each set on target (by the setter
// six above it) when source has it. Nothing when either handle is 0.
void CopyAttributes(HostEntry cbp, ObjectHandle source, ObjectHandle target);
