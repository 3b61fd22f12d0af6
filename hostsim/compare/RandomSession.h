// hostsim/compare/RandomSession.h
//
// Short random sessions for hostsim compare, drawn from a seed with the
// validator's generator (hostsim/validate/SeededRandom.h), whose arithmetic
// is the same on every target. Before the tool is activated: the host
// version, the document unit, the print scale, the area unit, the view and
// now and then a routine withheld. Then points placed and the cursor moved
// (mostly short numbers, some of full precision, now and then NaN, infinite,
// huge, zero or subnormal, in 3D too), paths finished, both path modes, the
// preferences dialog from the tool and from the mode bar with answers for
// check boxes 3 to 8 and OK or Cancel, the input flags, the view, units,
// scale, area unit and routines changed between events, and the tool
// deactivated and activated again. Each session draws from the seed mixed
// with its number, so one session comes out the same whichever others are
// drawn.
//
//   RandomSession(1, 1);
//   // "# hostsim compare: random session 1 of seed 1\nhost version 11\nunits cm\nscale 1:1\n
//   //  area-unit mm\nview 3d\nactivate\nmove 449.07211566837896 169.04298336005172 965.99\n..."
//   ParseSession(RandomSession(1, 1), &error);   // always a session
#pragma once

#include <cstdint>
#include <string>

// Random session number (from 1) of the seed, as the text of a session file.
std::string RandomSession(uint64_t seed, int number);
