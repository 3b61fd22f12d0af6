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

enum class Shows { kLength, kAngle };

// The quantities the host's kinds show, computed from the cursor c, the last
// placed point e (the segment being placed runs from e to c) and the working
// plane. Quantities of the current segment need a placed point.
struct Quantities {
  WorldPoint3 c;
  std::optional<WorldPoint3> e;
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
    if (!e) {
      return std::nullopt;
    }
    return WorldPoint3(c.x - e->x, c.y - e->y, c.z - e->z);
  }
};

struct HostKind {
  int32_t kind;
  const char* meaning;
  Shows shows;
  std::optional<double> (*compute)(const Quantities&);
};

std::optional<double> Component(const std::optional<WorldPoint3>& p, int axis) {
  if (!p) {
    return std::nullopt;
  }
  return axis == 0 ? p->x : axis == 1 ? p->y : p->z;
}

// Degrees in (-180, 180] of the direction (x, y), counter-clockwise from +X.
double DirectionDegrees(double x, double y) {
  return std::atan2(y, x) * kRadiansToDegrees;
}

const HostKind kHostKinds[] = {
    {1, "cursor X (2D)", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> { return q.c.x; }},
    {2, "cursor Y (2D)", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> { return q.c.y; }},
    {3, "X of the current segment (2D)", Shows::kLength,
     [](const Quantities& q) { return Component(q.Delta(), 0); }},
    {4, "Y of the current segment (2D)", Shows::kLength,
     [](const Quantities& q) { return Component(q.Delta(), 1); }},
    {5, "length of the current segment in plan (2D)", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> {
       const auto d = q.Delta();
       return d ? std::optional<double>(std::sqrt(d->x * d->x + d->y * d->y)) : std::nullopt;
     }},
    {6, "angle of the current segment, degrees counter-clockwise from +X, (-180, 180] (2D)",
     Shows::kAngle,
     [](const Quantities& q) -> std::optional<double> {
       const auto d = q.Delta();
       return d ? std::optional<double>(DirectionDegrees(d->x, d->y)) : std::nullopt;
     }},
    {34, "cursor X (3D)", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> { return q.c.x; }},
    {35, "cursor Y (3D)", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> { return q.c.y; }},
    {36, "cursor Z (3D)", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> { return q.c.z; }},
    {37, "X of the current segment (3D)", Shows::kLength,
     [](const Quantities& q) { return Component(q.Delta(), 0); }},
    {38, "Y of the current segment (3D)", Shows::kLength,
     [](const Quantities& q) { return Component(q.Delta(), 1); }},
    {39, "Z of the current segment (3D)", Shows::kLength,
     [](const Quantities& q) { return Component(q.Delta(), 2); }},
    {41, "azimuth of the current segment, degrees clockwise from +Y, [0, 360)", Shows::kAngle,
     [](const Quantities& q) -> std::optional<double> {
       const auto d = q.Delta();
       if (!d) {
         return std::nullopt;
       }
       const double azimuth = std::atan2(d->x, d->y) * kRadiansToDegrees;
       return azimuth < 0 ? azimuth + 360.0 : azimuth;
     }},
    {66, "cursor I in the working plane", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> { return q.InPlane(q.c, true).x; }},
    {67, "cursor J in the working plane", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> { return q.InPlane(q.c, true).y; }},
    {68, "cursor K in the working plane", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> { return q.InPlane(q.c, true).z; }},
    {69, "I of the current segment in the working plane", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> {
       const auto d = q.Delta();
       return d ? std::optional<double>(q.InPlane(*d, false).x) : std::nullopt;
     }},
    {70, "J of the current segment in the working plane", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> {
       const auto d = q.Delta();
       return d ? std::optional<double>(q.InPlane(*d, false).y) : std::nullopt;
     }},
    {71, "K of the current segment in the working plane", Shows::kLength,
     [](const Quantities& q) -> std::optional<double> {
       const auto d = q.Delta();
       return d ? std::optional<double>(q.InPlane(*d, false).z) : std::nullopt;
     }},
};

const HostKind* FindHostKind(int32_t kind) {
  for (const HostKind& hostKind : kHostKinds) {
    if (hostKind.kind == kind) {
      return &hostKind;
    }
  }
  return nullptr;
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
  const Quantities quantities{
      geometry.cursor,
      geometry.placed->empty() ? std::nullopt : std::optional<WorldPoint3>(geometry.placed->back()),
      geometry.workingPlane};
  for (const auto& [index, field] : bar.Fields()) {
    ShownField out{index, field.kind, MacRomanToUtf8(field.label), {}, field.value, std::nullopt};
    if (const HostKind* hostKind = FindHostKind(field.kind)) {
      out.host = hostKind->compute(quantities);
      if (out.host) {
        out.text = hostKind->shows == Shows::kLength ? FormatLength(*out.host, *geometry.unit)
                                                     : FixedText(*out.host, 2) + "\u00B0";
      }
    } else {
      out.text = ToolText(field, *geometry.unit);
    }
    shown.push_back(std::move(out));
  }
  return shown;
}
