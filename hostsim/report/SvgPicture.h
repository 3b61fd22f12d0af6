// hostsim/report/SvgPicture.h
//
// A picture of the host's state (`hostsim run --svg FILE`): the data bar and
// the mode bar along the top, the drawing (its objects in their pens and
// fills, the placed path, the segment to the cursor, the feedback lines the
// tool drew, the cursor) in the middle, the prompt at the bottom. The drawing is seen through the
// view: in plan (and without a view object) x to the right and y up; otherwise the view's rows 0
// and 1 are the picture's axes. The cursor is drawn with the image of the plug-in's cursor resource
// that the tool asked for, its hot spot on the cursor's position; without an image, as a cross with
// the cursor's id.
//
//   std::string svg = SvgPicture(host.Model(), lastEvent, &cursor);  // "<svg ..."
#pragma once

#include <string>

#include "hostsim/model/HostModel.h"
#include "hostsim/model/PluginResources.h"
#include "hostsim/session/SessionRunner.h"

// The picture as an SVG document. last is the last event, whose bar and
// prompt are shown; null when no event ran. cursor is the image of the
// cursor shown, or null.
std::string SvgPicture(const HostModel& model, const EventRecord* last, const CursorImage* cursor);
