// hostsim/model/Units.h
//
// The document's length units. World coordinates are in the document unit;
// the data bar shows lengths in it, with two decimals and the unit's name.
//
//   const LengthUnit* cm = FindLengthUnit("cm");
//   cm->millimetres;                         // 10
//   FormatLength(12.5, *cm);                 // "12.50 cm"
//   UnitRatio(*cm, *FindLengthUnit("mm"));   // 10: a cm in mm
#pragma once

#include <string>
#include <string_view>

// A unit of length: its session name and its size.
struct LengthUnit {
  std::string_view name;
  double millimetres;
};

// The unit called name (mm, cm, m, in, ft), or null.
const LengthUnit* FindLengthUnit(std::string_view name);

// The unit of a new document: millimetres.
const LengthUnit& DefaultLengthUnit();

// The names of all units, "mm|cm|m|in|ft", for messages.
std::string LengthUnitNames();

// How many of unit `in` make one `unit`.
double UnitRatio(const LengthUnit& unit, const LengthUnit& in);

// A world length as the data bar shows it: two decimals and the unit.
std::string FormatLength(double length, const LengthUnit& unit);
