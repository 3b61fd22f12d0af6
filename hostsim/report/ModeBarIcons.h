// hostsim/report/ModeBarIcons.h
//
// How the mode bar's buttons look on the page and in the picture: each
// icon id the measuring tool puts on its mode bar, with its title and its
// drawing as SVG elements in a 24 by 24 box. An id without an entry is shown
// by its number.
//
//   FindModeBarIcon(11002)->title;           // "Single segment"
//   FindModeBarIcon(4711);                   // null
//   ModeBarIconsJson();                      // {"11001": {"title": ..., "svg": "<circle ..."},
//   ...}
#pragma once

#include <cstdint>

#include "hostsim/report/JsonReport.h"

struct ModeBarIcon {
  int32_t id;
  const char* title;
  const char* svg; // elements of a 24 by 24 box
};

// The icon with that id, or null.
const ModeBarIcon* FindModeBarIcon(int32_t id);

// Every icon, keyed by its id: {"title", "svg"}.
Json ModeBarIconsJson();
