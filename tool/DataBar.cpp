// tool/DataBar.cpp: the data display bar's layouts.
#include "tool/DataBar.h"

#include <cstring>
#include <initializer_list>

#include "host/BnGlue.h"
#include "tool/PascalText.h"
#include "tool/ToolRecord.h"

namespace {

// Chooses which fields the data bar shows and under which labels, from the settings in the tool's
// record. One layout serves the idle state and another measuring, each in a planar and a 3D form;
// both pass a field list to Define, which rebuilds the bar. Without a record the bar stays as it
// is. The label helpers at the end join and copy length-prefixed strings.
struct Field {
  int16_t index;
  int32_t kind;
  const unsigned char* label;
};

// Labels. 0xC6 is the increment sign of the Mac character set.
constexpr PascalText kX("X:");
constexpr PascalText kY("Y:");
constexpr PascalText kZ("Z:");
constexpr PascalText kL("L:");
constexpr PascalText kA("A:");
constexpr PascalText kI("I:");
constexpr PascalText kJ("J:");
constexpr PascalText kK("K:");
// A hex escape takes in every hex digit after it; X, Y, Z, I, J and K are none, so each escape
// ends at C6.
constexpr PascalText kDeltaX("\xC6X:");
constexpr PascalText kDeltaY("\xC6Y:");
constexpr PascalText kDeltaZ("\xC6Z:");
constexpr PascalText kDeltaI("\xC6I:");
constexpr PascalText kDeltaJ("\xC6J:");
constexpr PascalText kDeltaK("\xC6K:");
constexpr PascalText kSlope("%Slope:");
constexpr PascalText kPerimeter("Perimeter:");
constexpr PascalText kArea("Area:");
constexpr PascalText kCm("cm:");
constexpr PascalText kInches("inches:");
constexpr PascalText kAzimuth("Azim:");
constexpr PascalText kElevation("Elev:");
constexpr PascalText kPerimeter3D("3DPerimeter:");

void Define(HostEntry cbp, std::initializer_list<Field> fields) {
  Bn_ClearDataBar(cbp);
  for (const Field& field : fields) {
    // A null label drops the field but leaves the other indexes unchanged, so a field keeps its
    // number whichever options are on.
    if (field.label != nullptr) {
      Bn_DefineDataField(cbp, field.index, field.kind, field.label);
    }
  }
  Bn_ShowDataBar(cbp, 0);
}

} // namespace

void DefineIdleFields(HostEntry cbp, MemHandle* userData) {
  const ToolRecord* record = RecordOf(userData);
  if (record == nullptr) {
    return;
  }
  if (record->fPlanar == 1) {
    Define(cbp, {{1, kFieldCursorX, kX.Bytes()},
                 {2, kFieldCursorY, kY.Bytes()},
                 {3, kFieldSegmentLength, kL.Bytes()},
                 {4, kFieldSegmentAngle, kA.Bytes()}});
  } else {
    Define(cbp, {{1, kFieldCursorX3D, kX.Bytes()},
                 {2, kFieldCursorY3D, kY.Bytes()},
                 {3, kFieldCursorZ3D, kZ.Bytes()},
                 {4, kFieldCursorI, kI.Bytes()},
                 {5, kFieldCursorJ, kJ.Bytes()},
                 {6, kFieldCursorK, kK.Bytes()}});
  }
}

// The whole field list is built from the record before Define makes its first host call, and the
// record is not read afterwards, so a release during those calls does no harm here. Keep any new
// read of the record ahead of Define.
void DefineMeasureFields(HostEntry cbp, MemHandle* userData) {
  const ToolRecord* record = RecordOf(userData);
  if (record == nullptr) {
    return;
  }
  const bool single = record->fPathMode == 1;
  const bool multi = record->fPathMode == 2;
  if (record->fPlanar == 1) {
    const unsigned char* printSize = record->fUseMetric ? kCm.Bytes() : kInches.Bytes();
    // With the area on, print size moves to its own field; otherwise it takes the area's place. In
    // planar mode 2 with perimeter on, that gives 8 fields with area and 7 without.
    const bool area = multi && record->fCalcArea;
    // Absent fields have no label.
    Define(cbp, {{1, kFieldSegmentX, kDeltaX.Bytes()},
                 {2, kFieldSegmentY, kDeltaY.Bytes()},
                 {3, kFieldSegmentLength, kL.Bytes()},
                 {4, kFieldSegmentAngle, kA.Bytes()},
                 {kSlopeField, kFieldToolValue, kSlope.Bytes()},
                 {kPerimeterField, kFieldToolValue,
                  multi && record->fCalcPerimeter ? kPerimeter.Bytes() : nullptr},
                 {kAreaField, kFieldToolValue,
                  area ? kArea.Bytes() : (single || multi ? printSize : nullptr)},
                 {kPrintSizeBesideAreaField, kFieldToolValue, area ? printSize : nullptr}});
  } else {
    Define(cbp, {{1, kFieldSegmentX3D, kDeltaX.Bytes()},
                 {2, kFieldSegmentY3D, kDeltaY.Bytes()},
                 {3, kFieldSegmentZ3D, kDeltaZ.Bytes()},
                 {kLength3DField, kFieldToolValue, kL.Bytes()},
                 {5, kFieldSegmentAzimuth, kAzimuth.Bytes()},
                 {kElevationField, kFieldToolValue, kElevation.Bytes()},
                 {kPerimeter3DField, kFieldToolValue,
                  multi && record->fCalcPerimeter ? kPerimeter3D.Bytes() : nullptr},
                 {8, kFieldSegmentI, kDeltaI.Bytes()},
                 {9, kFieldSegmentJ, kDeltaJ.Bytes()},
                 {10, kFieldSegmentK, kDeltaK.Bytes()}});
  }
}

// Byte 0 holds the length, so it is raised only after the copy has used the old value: 2
// characters plus 1 puts the new one at dst[3] and makes the length 3. The caller provides the
// room, and the joined length must fit in one byte, at most 255.
void LabelAppend(unsigned char* dst, const unsigned char* src) {
  std::memcpy(dst + 1 + dst[0], src + 1, src[0]);
  dst[0] = static_cast<unsigned char>(dst[0] + src[0]);
}

void LabelCopy(unsigned char* dst, const unsigned char* src) {
  // An empty dst makes the append start at dst[1]. src must be a different buffer, since this
  // would clear its length too.
  dst[0] = 0;
  LabelAppend(dst, src);
}
