// hostsim/model/DataBar.cpp: the data display bar and the host's own fields.
#include "hostsim/model/DataBar.h"

#include <cmath>

#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/NumberText.h"

void DataBar::Clear() {
  fFields.clear();
  fShown = false;
}

void DataBar::Define(int16_t index, int32_t kind, std::string label) {
  DataField& field = fFields[index];
  field = DataField{};
  field.kind = kind;
  field.label = std::move(label);
}

bool DataBar::SetLength(int16_t index, double value) {
  const auto found = fFields.find(index);
  if (found == fFields.end()) {
    return false;
  }
  found->second.value = value;
  found->second.format = FieldFormat::kLength;
  return true;
}

bool DataBar::SetNumber(int16_t index, double value, int16_t formatCode) {
  const auto found = fFields.find(index);
  if (found == fFields.end()) {
    return false;
  }
  found->second.value = value;
  found->second.format = FieldFormat::kNumber;
  found->second.formatCode = formatCode;
  return true;
}

namespace {

// The quantities the host's kinds show, computed from the cursor c, the last
// placed point e (the segment being placed runs from e to c) and the working
// plane. Quantities of the current segment need a placed point.
struct Quantities {
  WorldPoint3 c;
  const WorldPoint3* e; // null while no point is placed
  const WorldTransform& plane;

  static double Dot(const WorldPoint3& a, const WorldPoint3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  WorldPoint3 InPlane(const WorldPoint3& p, bool offset) const {
    const WorldPoint3 q =
        offset ? WorldPoint3(p.x - plane.row3.x, p.y - plane.row3.y, p.z - plane.row3.z) : p;
    return WorldPoint3(Dot(q, plane.row0), Dot(q, plane.row1), Dot(q, plane.row2));
  }
  std::optional<WorldPoint3> Delta() const {
    if (e == nullptr) {
      return std::nullopt;
    }
    return WorldPoint3(c.x - e->x, c.y - e->y, c.z - e->z);
  }
};

// How the host shows each kind of field (host/BnFieldKinds.def).
enum class Shows { kLength, kAngle, kTool };

struct KindShown {
  int32_t kind;
  Shows shows;
};

constexpr KindShown kKindsShown[] = {
#define BN_FIELD_KIND(Name, Kind, HowShown, Meaning) {Name, Shows::k##HowShown},
#include "host/BnFieldKinds.def"
};

// A kind the host does not know shows what the tool set.
Shows ShowsOf(int32_t kind) {
  for (const KindShown& row : kKindsShown) {
    if (row.kind == kind) {
      return row.shows;
    }
  }
  return Shows::kTool;
}

std::optional<double> Component(const std::optional<WorldPoint3>& p, int axis) {
  if (!p) {
    return std::nullopt;
  }
  return axis == 0 ? p->x : axis == 1 ? p->y : p->z;
}

// Degrees in (-180, 180] of the direction (x, y), counter-clockwise from +x.
double DirectionDegrees(double x, double y) {
  const double degrees = std::atan2(y, x) * kRadiansToDegrees;
  return degrees == -180 ? 180 : degrees + 0.0; // + 0.0: no -0
}

// Degrees in [0, 360) of the direction (x, y), clockwise from +y.
double AzimuthDegrees(double x, double y) {
  const double degrees = std::atan2(x, y) * kRadiansToDegrees;
  const double turned = degrees < 0 ? degrees + 360.0 : degrees;
  return turned >= 360.0 ? 0.0 : turned + 0.0; // a hair west of north rounds to 360
}

// The number the host fills a field of its own kind with; nothing for a
// segment's quantity while no point is placed.
std::optional<double> HostValue(int32_t kind, const Quantities& q) {
  const std::optional<WorldPoint3> d = q.Delta();
  switch (kind) {
  case kFieldCursorX:
  case kFieldCursorX3D:
    return q.c.x;
  case kFieldCursorY:
  case kFieldCursorY3D:
    return q.c.y;
  case kFieldCursorZ3D:
    return q.c.z;
  case kFieldSegmentX:
  case kFieldSegmentX3D:
    return Component(d, 0);
  case kFieldSegmentY:
  case kFieldSegmentY3D:
    return Component(d, 1);
  case kFieldSegmentZ3D:
    return Component(d, 2);
  case kFieldSegmentLength:
    return d ? std::optional<double>(std::sqrt(d->x * d->x + d->y * d->y)) : std::nullopt;
  case kFieldSegmentAngle:
    return d ? std::optional<double>(DirectionDegrees(d->x, d->y)) : std::nullopt;
  case kFieldSegmentAzimuth:
    return d ? std::optional<double>(AzimuthDegrees(d->x, d->y)) : std::nullopt;
  case kFieldCursorI:
  case kFieldCursorJ:
  case kFieldCursorK:
    return Component(q.InPlane(q.c, true), kind - kFieldCursorI);
  case kFieldSegmentI:
  case kFieldSegmentJ:
  case kFieldSegmentK:
    return d ? Component(q.InPlane(*d, false), kind - kFieldSegmentI) : std::nullopt;
  default:
    return std::nullopt;
  }
}

// An angle with two decimals, its text kept in the kind's range: a value a
// rounding away from the range's open end shows as the other end.
std::string AngleText(int32_t kind, double degrees) {
  std::string text = FixedText(degrees, 2);
  if (text == "-0.00" || (kind == kFieldSegmentAzimuth && text == "360.00")) {
    text = "0.00";
  } else if (kind == kFieldSegmentAngle && text == "-180.00") {
    text = "180.00";
  }
  return text + "\u00B0";
}

// A value set by the plug-in, as its setter asked: format codes 0 to 9 give
// that many decimals; any other code the shortest exact text.
std::string ToolText(const DataField& field, const LengthUnit& unit) {
  if (!field.value) {
    return {};
  }
  if (field.format == FieldFormat::kLength) {
    return FormatLength(*field.value, unit);
  }
  if (field.formatCode >= 0 && field.formatCode <= 9) {
    return FixedText(*field.value, field.formatCode);
  }
  return ShortestText(*field.value);
}

} // namespace

std::vector<ShownField> ShownFields(const DataBar& bar, const BarGeometry& geometry) {
  std::vector<ShownField> shown;
  if (!bar.Shown()) {
    return shown;
  }
  const Quantities quantities{geometry.cursor,
                              geometry.placed->empty() ? nullptr : &geometry.placed->back(),
                              geometry.workingPlane};
  for (const auto& [index, field] : bar.Fields()) {
    ShownField out{index, field.kind, MacRomanToUtf8(field.label), {}, field.value, std::nullopt};
    const Shows shows = ShowsOf(field.kind);
    if (shows == Shows::kTool) {
      out.text = ToolText(field, *geometry.unit);
    } else if ((out.host = HostValue(field.kind, quantities))) {
      out.text = shows == Shows::kLength ? FormatLength(*out.host, *geometry.unit)
                                         : AngleText(field.kind, *out.host);
    }
    shown.push_back(std::move(out));
  }
  return shown;
}
