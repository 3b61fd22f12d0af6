// hostsim/SvgPicture.h
//
// A picture of the host's state (`hostsim run --svg FILE`): the data bar and
// the mode bar along the top, the drawing (the placed path, the segment to
// the cursor, the feedback lines the tool drew, the cursor) in the middle,
// the prompt at the bottom. The drawing is seen through the view: in plan
// (and without a view object) x to the right and y up; otherwise the view's
// rows 0 and 1 are the picture's axes. The cursor is drawn as a cross with
// its id, the tool having no cursor images to show yet.
//
//   std::string svg = SvgPicture(host.Model(), lastEvent);   // "<svg ..."
#pragma once

#include <string>

#include "hostsim/HostModel.h"
#include "hostsim/SessionRunner.h"

// The picture as an SVG document. last is the last event, whose bar and
// prompt are shown; null when no event ran.
std::string SvgPicture(const HostModel& model, const EventRecord* last);
