// hostsim/model/DataBar.h
//
// The data display bar: fields by index, each with a kind and a label (Mac
// Roman bytes), and the value the plug-in last set. Kind 65 is the tool's
// own; the host fills the kinds it owns (coordinates, deltas, the length
// and angle of the current segment, the azimuth, the working-plane
// coordinates) from the cursor and the path, whenever the bar is shown.
//
//   DataBar bar;
//   bar.Define(5, 65, "%Slope:");
//   bar.SetNumber(5, 12.346, 2);
//   bar.Show();
//   ShownFields(bar, geometry)[0].text;      // "12.35"
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/BnToolProtocol.h"
#include "hostsim/model/Units.h"
#include "kernel/KrCoordTypes.h"

// How a value set by the plug-in is shown.
enum class FieldFormat {
  kLength, // Bn_SetFieldLength: in the document unit
  kNumber, // Bn_SetFieldNumber: with the format code's decimals
};

struct DataField {
  int32_t kind = 0;
  std::string label; // Mac Roman
  std::optional<double> value;
  FieldFormat format = FieldFormat::kNumber;
  int16_t formatCode = 0;
};

class DataBar {
public:
  // Removes every field and hides the bar.
  void Clear();

  // Defines (or redefines, dropping its value) field index.
  void Define(int16_t index, int32_t kind, std::string label);

  // Shows the fields defined so far.
  void Show() { fShown = true; }
  bool Shown() const { return fShown; }

  // Sets the value of an existing field; false when there is no such field.
  bool SetLength(int16_t index, double value);
  bool SetNumber(int16_t index, double value, int16_t formatCode);

  const std::map<int16_t, DataField>& Fields() const { return fFields; }

private:
  std::map<int16_t, DataField> fFields;
  bool fShown = false;
};

// What the host's own fields are computed from.
struct BarGeometry {
  const std::vector<WorldPoint3>* placed; // the placed points of the path
  WorldPoint3 cursor;
  WorldTransform workingPlane; // rows 0 to 2: the plane's I, J, K axes; row 3: its origin
  const LengthUnit* unit;
};

// A field as the user sees it.
struct ShownField {
  int16_t index;
  int32_t kind;
  std::string label;           // UTF-8
  std::string text;            // what the bar shows
  std::optional<double> value; // the number last set by the plug-in
  std::optional<double> host;  // the number the host filled in, for its own kinds
};

// The fields of a shown bar in index order (none while the bar is hidden).
std::vector<ShownField> ShownFields(const DataBar& bar, const BarGeometry& geometry);
