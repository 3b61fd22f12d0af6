// hostsim/model/Units.cpp: the document units.
#include "hostsim/model/Units.h"

#include "hostsim/model/NumberText.h"

namespace {

// Keeps the known units in one fixed table, each sized in millimetres, so that any two can be
// compared by dividing their sizes.
constexpr LengthUnit kUnits[] = {
    {"mm", 1.0}, {"cm", 10.0}, {"m", 1000.0}, {"in", 25.4}, {"ft", 304.8},
};

} // namespace

const LengthUnit* FindLengthUnit(std::string_view name) {
  for (const LengthUnit& unit : kUnits) {
    if (unit.name == name) {
      return &unit;
    }
  }
  return nullptr;
}

const LengthUnit& DefaultLengthUnit() {
  // Relies on mm staying the first row.
  return kUnits[0];
}

std::string LengthUnitNames() {
  std::string names;
  for (const LengthUnit& unit : kUnits) {
    names += names.empty() ? "" : "|";
    names += unit.name;
  }
  return names;
}

double UnitRatio(const LengthUnit& unit, const LengthUnit& in) {
  // Feet in inches: 304.8 / 25.4 = 12.
  return unit.millimetres / in.millimetres;
}

std::string FormatLength(double length, const LengthUnit& unit) {
  return FixedText(length, 2) + " " + std::string(unit.name);
}
