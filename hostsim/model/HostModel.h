// hostsim/model/HostModel.h
//
// The state of the simulated host that the plug-in sees through the host
// routines and that sessions set up: version, units and scale, the view,
// the drawing, the host settings, the input flags, the path being placed,
// the mode bar, the prompt, the data bar and the feedback drawn. Host
// (hostsim/model/Host.h) owns one; its routines read and write it.
//
//   HostModel model;
//   model.version;                           // 12
//   model.SetView(ViewKind::kNone);          // no view object in the chain
//   model.AreaUnitLength();                  // 1: the document unit
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/BnHostTypes.h"
#include "hostsim/model/DataBar.h"
#include "hostsim/model/Drawing.h"
#include "hostsim/model/Units.h"
#include "kernel/KrCoordTypes.h"

// The view the document is seen in: its object (type 31) carries the view's
// transform; with kNone the object chain has no view object.
enum class ViewKind { kPlan, kOblique, kMatrix, kNone };

// One group of the tool's mode bar: a radio group (selected button from 1)
// or a push button.
struct ModeBarGroup {
  bool radio;
  int16_t selected; // radio groups only
  std::vector<int16_t> icons;
};

// A feedback line drawn by the plug-in (2D).
struct FeedbackLine {
  WorldPoint from;
  WorldPoint to;
};

// The area unit: a length unit (resolved against the document unit when
// asked) or a bare number.
struct AreaUnit {
  const LengthUnit* unit = nullptr; // null: the document unit, or number
  std::optional<double> number;
};

// Codes answered by Bn_SingleSegmentStyle and Bn_MultiSegmentStyle.
inline constexpr int32_t kSingleSegmentStyle = 1;
inline constexpr int32_t kMultiSegmentStyle = 2;

struct HostModel {
  uint8_t version = 12;
  const LengthUnit* unit = &DefaultLengthUnit();
  double scale = 1.0; // the drawing is printed at 1:scale
  AreaUnit areaUnit;
  ViewKind view = ViewKind::kPlan;
  WorldTransform viewTransform = IdentityTransform();

  std::map<int16_t, int> settings;      // written by the plug-in: the value's first byte
  std::map<int16_t, int> eventSettings; // those written during the event in progress
  BnBool inputFlags[3] = {0, 0, 0};     // first, second, third

  Drawing drawing; // the document's objects; the view object ends their chain

  std::vector<WorldPoint3> placed; // the path being placed
  WorldPoint3 cursor{0, 0, 0};

  std::vector<ModeBarGroup> modeBar; // group 1 first
  std::optional<std::string> prompt; // Mac Roman, once the tool showed one
  DataBar bar;
  std::vector<FeedbackLine> feedback; // drawn during the last draw event
  int pathFeedback = 0;               // 2 or 3: the host drew its path feedback in 2D or 3D
  int32_t cursorId = 0;               // the cursor shown (0: none yet)

  // The view's transform for each kind; kMatrix keeps the rows set with it.
  void SetView(ViewKind kind);
  void SetViewMatrix(const double (&rows)[9]);

  // Bn_AreaUnitLength: the area unit's length in world units.
  double AreaUnitLength() const;

  // Bn_LengthToPageInches: the printed inches of a world length.
  double PageInches(double length) const;

  // The bar's host fields are computed from this.
  BarGeometry Geometry() const;

  static WorldTransform IdentityTransform();
  // The fixed oblique view of `view 3d`: an isometric view from the south
  // west, rows (c, c, 0), (-s, s, 2s), (t, -t, t) with c = sqrt(1/2),
  // s = sqrt(1/6), t = sqrt(1/3).
  static WorldTransform ObliqueTransform();
};
