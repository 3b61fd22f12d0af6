// hostsim/report/DrawingStyle.cpp: the objects' pens, weights, dashes and fills.
#include "hostsim/report/DrawingStyle.h"

#include "hostsim/model/Outline.h"

namespace {

// The palette, by attribute value modulo 8: black, red, green, blue,
// orange, purple, teal, grey.
constexpr const char* kPalette[8] = {"#000000", "#c0392b", "#27ae60", "#2e6fd0",
                                     "#e67e22", "#8e44ad", "#16a085", "#7f8c8d"};

} // namespace

// Maps an object's attributes to concrete colours, widths and dashes, then writes them with the
// followed outline as one JSON entry per object, in the drawing's order.
const char* PaletteColour(int32_t value) {
  // The C++ remainder keeps the sign, so 8 is added and reduced again: -3 becomes 5, and 11
  // becomes 3.
  return kPalette[((value % 8) + 8) % 8];
}

ObjectStyle StyleOf(const DrawingObject& object) {
  const Attributes& a = object.attributes;
  // Dash 0 is solid, 1 and 2 have their own patterns, and other values, negative ones included,
  // take the last.
  static const std::vector<double> kDashes[] = {{}, {8, 4}, {2, 3}, {8, 3, 2, 3}};
  // Fill 0 means no fill, so a black fill needs another multiple of 8.
  const bool filled = a.fill != 0 && OutlineOf(object).closed;
  return ObjectStyle{PaletteColour(a.pen), a.weight > 0 ? static_cast<double>(a.weight) : 0.5,
                     kDashes[a.dash >= 0 && a.dash < 3 ? a.dash : 3],
                     filled ? PaletteColour(a.fill) : nullptr};
}

Json DrawingJson(const Drawing& drawing) {
  Json objects = Json::array();
  for (const DrawingObject& object : drawing.Objects()) {
    const ObjectStyle style = StyleOf(object);
    Json points = Json::array();
    for (const WorldPoint& p : FollowOutline(OutlineOf(object))) {
      points.push_back(Json::array({JsonNumber(p.x), JsonNumber(p.y)}));
    }
    // A null fill is turned into a JSON null explicitly, because a null char pointer must not be
    // read as a string.
    objects.push_back({{"type", object.type},
                       {"closed", OutlineOf(object).closed},
                       {"points", points},
                       {"pen", style.pen},
                       {"width", JsonNumber(style.width)},
                       {"dash", style.dashes},
                       {"fill", style.fill != nullptr ? Json(style.fill) : Json(nullptr)}});
  }
  return objects;
}
