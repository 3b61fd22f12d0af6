// tool/DataBar.h
//
// The data display bar's layouts: the idle layout (no path measured) and the
// measuring layout (a path with at least one point), each in 2D and 3D. Each
// definition clears the bar, defines the fields in rising index order and
// shows them. Fields of kind kFieldToolValue are the tool's own; the host
// fills every other kind (host/BnFieldKinds.def).
//
//   DefineMeasureFields(cbp, userData);  // 2D, path mode 1, metric:
//                                        // "∆X:" "∆Y:" "L:" "A:" "%Slope:" "cm:"
#pragma once

#include <cstdint>

#include "host/BnHostTypes.h"
#include "host/BnToolProtocol.h"

// The tool's fields, by index, in the measuring layouts. In 2D the seventh
// field holds the area when the area is on, else the print size; the print
// size then moves to the eighth.
inline constexpr int16_t kSlopeField = 5;               // 2D
inline constexpr int16_t kPerimeterField = 6;           // 2D
inline constexpr int16_t kAreaField = 7;                // 2D, with the area on
inline constexpr int16_t kPrintSizeField = 7;           // 2D, with the area off
inline constexpr int16_t kPrintSizeBesideAreaField = 8; // 2D, with the area on
inline constexpr int16_t kLength3DField = 4;            // 3D
inline constexpr int16_t kElevationField = 6;           // 3D
inline constexpr int16_t kPerimeter3DField = 7;         // 3D

// Defines the idle or the measuring layout for the record's mode, path mode
// and preferences. Without a record, nothing is defined.
void DefineIdleFields(HostEntry cbp, MemHandle* userData);
void DefineMeasureFields(HostEntry cbp, MemHandle* userData);

// Appends src's characters to dst and sets dst's length to the sum; the
// caller keeps the sum within 255 and dst large enough.
void LabelAppend(unsigned char* dst, const unsigned char* src);

// Copies src (length and characters) into dst, a different buffer.
void LabelCopy(unsigned char* dst, const unsigned char* src);
