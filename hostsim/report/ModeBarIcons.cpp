// hostsim/report/ModeBarIcons.cpp: the icons of the measuring tool's mode bar.
#include "hostsim/report/ModeBarIcons.h"

#include <string>

namespace {

// Holds the fixed table of mode bar drawings and serves it by single id or whole as JSON. The SVG
// picture inserts the markup unescaped into a 24 by 24 viewBox, so each entry must be well-formed
// XML.
constexpr ModeBarIcon kIcons[] = {
    {11001, "Preferences",
     "<circle cx=\"12\" cy=\"12\" r=\"5\" fill=\"none\" stroke=\"#333\" stroke-width=\"2\"/>"
     "<path d=\"M12 2v4M12 18v4M2 12h4M18 12h4M5 5l3 3M16 16l3 3M19 5l-3 3M8 16l-3 3\" "
     "stroke=\"#333\" stroke-width=\"2\"/>"},
    {11002, "Single segment",
     "<path d=\"M4 19L20 5\" stroke=\"#333\" stroke-width=\"2\"/>"
     "<circle cx=\"4\" cy=\"19\" r=\"2\"/><circle cx=\"20\" cy=\"5\" r=\"2\"/>"},
    {11003, "Multi-segment path",
     "<path d=\"M3 20L9 8L15 16L21 4\" fill=\"none\" stroke=\"#333\" stroke-width=\"2\"/>"
     "<circle cx=\"3\" cy=\"20\" r=\"2\"/><circle cx=\"9\" cy=\"8\" r=\"2\"/>"
     "<circle cx=\"15\" cy=\"16\" r=\"2\"/><circle cx=\"21\" cy=\"4\" r=\"2\"/>"},
};

} // namespace

const ModeBarIcon* FindModeBarIcon(int32_t id) {
  for (const ModeBarIcon& icon : kIcons) {
    if (icon.id == id) {
      // Points into the constant table, so it stays valid for the whole run and is not the
      // caller's to free.
      return &icon;
    }
  }
  return nullptr;
}

Json ModeBarIconsJson() {
  Json icons = Json::object();
  for (const ModeBarIcon& icon : kIcons) {
    // Ids must be unique: a repeated one would overwrite the earlier entry here, while
    // FindModeBarIcon returns the first.
    icons[std::to_string(icon.id)] = {{"title", icon.title}, {"svg", icon.svg}};
  }
  return icons;
}
