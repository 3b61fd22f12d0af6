// hostsim/validate/ValidationCases.cpp: the cases of `hostsim validate`.
#include "hostsim/validate/ValidationCases.h"

#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "host/BnToolProtocol.h"
#include "hostsim/model/NumberText.h"
#include "hostsim/model/RoutineNames.h"
#include "hostsim/model/RoutineThunk.h"

namespace {

// Drives a plug-in's tool through scripted and random event sequences on a simulated host. A case
// gets a CaseRun, opens a ToolLife for each tool record, sends it events and closes it with End();
// Step is called before the events it names, so that an early end can be placed. Many cases replay
// the one session in Play after changing a single thing about the host. No case compares results
// here: they only produce the events. Random choices come from run.Random(), and the table at the
// end ties names to functions.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The action codes sent to a live tool: -1 to 1000 but action 1, which starts
// each life. Sent to a live tool, action 1 is outside the protocol: what the
// slot holds before it is the host's, so a plug-in must not read it.
constexpr int32_t kFirstCode = -1;
constexpr int32_t kLastCode = 1000;

using PointSource = WorldPoint3 (*)(int i);

// A path a user places: a few metres of turns, in 3D too.
WorldPoint3 OrdinaryPoint(int i) {
  // Play asks for indexes 0 to 7; the remainder keeps a higher one inside the table. The last
  // point differs from the first only in height, so the two coincide in plan.
  static const WorldPoint3 kPoints[] = {{0, 0, 0},     {1000, 0, 50},   {1000, 800, 120},
                                        {200, 900, 0}, {-300, 400, 10}, {50, -20, 300},
                                        {75, 75, 75},  {0, 0, 1}};
  return kPoints[i % 8];
}

void ViewOblique(HostModel& model) {
  model.SetView(ViewKind::kOblique);
}

// A user's session with the tool: every event a host sends, in an order a
// user causes, with the points of the path from point (in 2D, then in the
// other view).
struct UserSession {
  PointSource point = &OrdinaryPoint;
  std::function<void(HostModel&)> otherView = &ViewOblique;
  bool refuseRecord = false; // Bn_NewHandle gives no block at action 1
};

// Places the session's points first .. end - 1, each drawn, then moves the
// cursor on to point end.
void PlacePath(ToolLife& life, const UserSession& session, int first, int end) {
  // PlacePath(life, session, 0, 3) clicks points 0, 1 and 2 and leaves the cursor on 3, which Play
  // does not place.
  for (int i = first; i < end; ++i) {
    life.Click(session.point(i));
  }
  life.Move(session.point(end));
}

// Drives one whole life, from initialisation to End(). The caller makes the life so that it can
// first change the model, withhold a routine or set up re-entry; after Play there is nothing more
// to send.
void Play(ToolLife& life, const UserSession& session) {
  // The refusal covers action 1 alone, so the rest of the session tests a tool without its record
  // on a host that serves handles again.
  life.Sim().Handles().SetRefusing(session.refuseRecord);
  life.Send(kToolInitialize);
  life.Sim().Handles().SetRefusing(false);
  life.Send(kToolActivate);
  life.Move(session.point(0));
  life.Send(kToolPreferences);
  PlacePath(life, session, 0, 3);
  life.PressModeBar(1, 1);
  life.Send(kToolPointStyleQuery);
  life.Send(kToolDrawFeedback);
  life.PressModeBar(1, 2);
  life.Send(kToolPointStyleQuery);
  life.PressModeBar(2, 1);
  life.Send(kToolAction102);
  life.Send(kToolPathFinished);
  life.Send(kToolCursor);
  // The view changes in mid-life, between the two paths. The cursor event then comes twice, the
  // second time with nothing changed since the first.
  session.otherView(life.Model());
  life.Send(kToolCursor);
  life.Send(kToolCursor);
  life.Model().inputFlags[1] = 1;
  life.Send(kToolCursor);
  life.Model().inputFlags[1] = 0;
  life.Send(kToolCursor);
  PlacePath(life, session, 4, 7);
  life.Send(kToolPathFinished);
  life.Send(kToolDeactivate);
  life.Send(kToolActivate);
  life.Send(kToolCursor);
  life.Send(kToolDeactivate);
  life.Send(kToolDispose);
  life.End();
}

void PlayUserSession(CaseRun& run, const UserSession& session = {}) {
  ToolLife life(run);
  Play(life, session);
}

// Life cycle.

void LifeCycle(CaseRun& run) {
  // Seven rounds at strictness 5, twelve at 10. Each round makes four tools, so 28 or 48 in all.
  const int lives = 2 + run.Strictness();
  for (int i = 1; i <= lives; ++i) {
    const std::string life = "life " + std::to_string(i) + ": ";
    run.Step(life + "a user's session");
    PlayUserSession(run);
    run.Step(life + "initialised and disposed");
    {
      ToolLife tool(run);
      tool.Send(kToolInitialize);
      tool.Send(kToolDispose);
      tool.End();
    }
    run.Step(life + "disposed while active");
    {
      ToolLife tool(run);
      for (const int32_t action : {kToolInitialize, kToolActivate, kToolCursor, kToolDispose}) {
        tool.Send(action);
      }
      tool.End();
    }
    run.Step(life + "activated and deactivated three times");
    {
      ToolLife tool(run);
      tool.Send(kToolInitialize);
      // The three rounds share one record, so whatever an activation takes and a deactivation does
      // not give back adds up.
      for (int k = 0; k < 3; ++k) {
        for (const int32_t action :
             {kToolActivate, kToolCursor, kToolDrawFeedback, kToolDeactivate}) {
          tool.Send(action);
        }
      }
      tool.Send(kToolDispose);
      tool.End();
    }
  }
}

// Every action code, on an active tool with a placed point; from strictness
// 3 on a second time with random messages.
void ActionCodes(CaseRun& run) {
  SeededRandom& random = run.Random();
  // A fresh life for each code keeps one code's effect from the next: 1002 codes less action 1
  // make 1001 lives. After the code that disposes the record, the remaining events reach a tool
  // without one.
  for (int32_t code = kFirstCode; code <= kLastCode; ++code) {
    if (code == kToolInitialize) {
      continue;
    }
    run.Step(ActionText(code, 0, 0));
    ToolLife tool(run);
    tool.Send(kToolInitialize);
    tool.Send(kToolActivate);
    tool.Place(WorldPoint3(0, 0, 0));
    tool.MoveTo(WorldPoint3(10, 5, 0));
    tool.Send(kToolCursor);
    tool.Send(code);
    if (run.Strictness() >= 3) {
      const auto message = [&] {
        static const int32_t kEdges[] = {INT32_MIN, -1, 0, 1, 2, 65537, INT32_MAX};
        // Half the messages come from the edge values, the others from the whole 32-bit range. The
        // 7 must match the size of kEdges.
        return random.Chance(1, 2) ? kEdges[random.Below(7)]
                                   : static_cast<int32_t>(random.Between(INT32_MIN, INT32_MAX));
      };
      // Two statements fix the order of the draws. Among the arguments of one call the compiler
      // chooses the order, and the same seed could give swapped messages elsewhere.
      const int32_t message1 = message();
      const int32_t message2 = message();
      run.Step(ActionText(code, message1, message2));
      tool.Send(code, message1, message2);
    }
    tool.Send(kToolDeactivate);
    tool.Send(kToolDispose);
    tool.End();
  }
}

// Each routine of the table withheld in turn, then all of them.
void MissingRoutines(CaseRun& run) {
  // Each routine is withheld before Play, in a life of its own, so the tool does without it from
  // the first event on.
  for (const uint32_t selector : AllSelectors()) {
    run.Step(std::string("a user's session without ") + RoutineName(selector));
    ToolLife tool(run);
    tool.Withhold(selector);
    Play(tool, {});
  }
  run.Step("a user's session without any routine");
  ToolLife tool(run);
  for (const uint32_t selector : AllSelectors()) {
    tool.Withhold(selector);
  }
  Play(tool, {});
}

// Hostile values.

struct HostilePoints {
  const char* name;
  PointSource point;
};

// The lambdas capture nothing, which lets them convert to a PointSource. The index decides the
// value: index 2 is the last click of Play's first path, so the lone NaN arrives after two
// ordinary points. Where all points are the same, every segment has length 0.
const HostilePoints kHostilePoints[] = {
    {"NaN points", [](int) { return WorldPoint3(kNaN, kNaN, kNaN); }},
    {"infinite points",
     [](int i) { return i % 2 ? WorldPoint3(kInf, -kInf, kInf) : WorldPoint3(-kInf, kInf, 0); }},
    {"points at +-1e308",
     [](int i) {
       // The coordinates are finite but their differences are not: from -1e308 to 1e308 is 2e308,
       // beyond the largest double, about 1.8e308.
       return i % 2 ? WorldPoint3(1e308, -1e308, 1e308) : WorldPoint3(-1e308, 1e308, 0);
     }},
    {"one NaN coordinate among ordinary points",
     [](int i) { return i == 2 ? WorldPoint3(5, kNaN, 0) : OrdinaryPoint(i); }},
    {"the largest double and its negation in one segment",
     [](int i) { return WorldPoint3(i % 2 ? DBL_MAX : -DBL_MAX, 0, i % 3 ? DBL_MAX : 0); }},
    {"subnormal and negative zero points",
     [](int i) { return WorldPoint3(i * 5e-324, -0.0, i % 2 ? DBL_MIN : -0.0); }},
    {"all points the same", [](int) { return WorldPoint3(3, 4, 5); }},
};

void HostilePointValues(CaseRun& run) {
  for (const HostilePoints& hostile : kHostilePoints) {
    run.Step(std::string("a user's session with ") + hostile.name);
    PlayUserSession(run, {hostile.point});
  }
}

// ServeRoutine takes the function as a template argument, which leaves it no state of its own, so
// the count reaches it through this variable. Set it before the session starts.
int32_t gReportedCount = 0;
int32_t ReportedCount(Host&) {
  return gReportedCount;
}

void HostileCounts(CaseRun& run) {
  // INT32_MIN has no positive counterpart in 32 bits, so negating it overflows. The session still
  // places its points, so the reported count disagrees with them.
  for (const int32_t count : {-1, 0, INT32_MIN}) {
    run.Step("a user's session while the host reports " + std::to_string(count) + " points placed");
    gReportedCount = count;
    ToolLife tool(run);
    ServeRoutine<BnSelector::Bn_ToolPointCount, ReportedCount>(tool.Sim());
    Play(tool, {});
  }
  for (const bool plan : {true, false}) {
    run.Step(std::string("a path of 1,000,000 points in ") + (plan ? "plan" : "3D"));
    ToolLife tool(run);
    if (!plan) {
      tool.Model().SetView(ViewKind::kOblique);
    }
    tool.Send(kToolInitialize);
    tool.Send(kToolActivate);
    tool.Send(kToolPreferences);
    tool.Model().placed.reserve(1000000);
    // A thousand rows of a thousand points.
    for (int row = 0; row < 1000; ++row) {
      for (int column = 0; column < 1000; ++column) {
        // Row 2, column 10 is the point (10, 2, 3), number 2010 counting from 0. Heights run from
        // 0 to 6, so the path is not flat in 3D.
        tool.Place(WorldPoint3(column, row, column % 7));
      }
    }
    for (const int32_t action :
         {kToolPointPlaced, kToolDrawFeedback, kToolCursor, kToolPointStyleQuery, kToolPathFinished,
          kToolCursor, kToolDeactivate, kToolDispose}) {
      tool.Send(action);
    }
    tool.End();
  }
}

void HostileUnits(CaseRun& run) {
  // The small values matter where a tool divides: 1 / 1e-308 is still finite, but 1 / 5e-324 is
  // infinite. 0 and -0.0 compare equal yet give infinities of opposite sign.
  static const double kValues[] = {0, -0.0, -1, -1e308, kNaN, kInf, -kInf, 1e-308, 5e-324, 1e308};
  for (const double value : kValues) {
    run.Step("a user's session with the area unit " + ShortestText(value));
    {
      // Unit and scale change in separate lives, so a failure points to one of them.
      ToolLife tool(run);
      tool.Model().areaUnit = AreaUnit{nullptr, value};
      Play(tool, {});
    }
    run.Step("a user's session at the print scale 1:" + ShortestText(value));
    ToolLife tool(run);
    tool.Model().scale = value;
    Play(tool, {});
  }
}

void HostileVersions(CaseRun& run) {
  // Read as a signed byte, 127 stays 127 but 128 becomes -128 and 255 becomes -1. 255 is also the
  // highest version a uint8_t can hold.
  for (const int version : {0, 1, 9, 10, 11, 12, 13, 127, 128, 255}) {
    run.Step("a user's session on a host of version " + std::to_string(version));
    ToolLife tool(run);
    tool.Model().version = static_cast<uint8_t>(version);
    Play(tool, {});
  }
}

struct HostileView {
  const char* name;
  double rows[9];
};

// 1 + DBL_EPSILON is the next double above 1, so that matrix fails an exact comparison with the
// plan view while differing from it by almost nothing. The quarter turn keeps the third row of the
// plan view and exchanges the first two, one of them negated.
const HostileView kHostileViews[] = {
    {"a view of NaNs", {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}},
    {"a plan view with one NaN", {1, 0, 0, 0, kNaN, 0, 0, 0, 1}},
    {"an infinite view", {kInf, 0, 0, 0, -kInf, 0, 0, 0, kInf}},
    {"a view of zeros", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"a view of +-1e308", {1e308, -1e308, 1e308, -1e308, 1e308, -1e308, 1e308, -1e308, 1e308}},
    {"a plan view one step off", {1 + DBL_EPSILON, 0, 0, 0, 1, 0, 0, 0, 1}},
    {"a quarter-turned plan view", {0, 1, 0, -1, 0, 0, 0, 0, 1}},
};

void HostileViews(CaseRun& run) {
  for (const HostileView& view : kHostileViews) {
    run.Step(std::string("a user's session turning to ") + view.name);
    PlayUserSession(run, {&OrdinaryPoint, [&](HostModel& m) { m.SetViewMatrix(view.rows); }});
    run.Step(std::string("a user's session starting in ") + view.name);
    ToolLife tool(run);
    // The opposite order: the life starts in the hostile view and turns to plan halfway, so
    // initialisation and the first path already meet the matrix.
    tool.Model().SetViewMatrix(view.rows);
    Play(tool, {&OrdinaryPoint, [](HostModel& m) { m.SetView(ViewKind::kPlan); }});
  }
  run.Step("a user's session with no view object");
  PlayUserSession(run, {&OrdinaryPoint, [](HostModel& m) { m.SetView(ViewKind::kNone); }});
}

// Re-entry: a nested event inside the dialog and inside each point query;
// from strictness 5 on also inside random host calls.
constexpr int32_t kNestedActions[] = {kToolCursor, kToolDrawFeedback, kToolPointStyleQuery,
                                      kToolDispose};

// The first part is fixed: six routines by four nested events, 24 sessions. The second adds as
// many sessions as the strictness. With kToolDispose nested, the record is disposed while an outer
// event is still running, so a tool that uses its record after a host call is put to the test.
void Reentry(CaseRun& run) {
  for (const uint32_t selector :
       {BnSelector::Bn_RunDialog, BnSelector::Bn_GetToolPoint2D, BnSelector::Bn_GetToolPoint3D,
        BnSelector::Bn_GetCurrentPoint2D, BnSelector::Bn_GetCurrentPoint3D,
        BnSelector::Bn_ToolPointCount}) {
    for (const int32_t nested : kNestedActions) {
      run.Step("a user's session with a nested " + ActionText(nested, 0, 0) + " inside every " +
               RoutineName(selector));
      ToolLife tool(run);
      tool.Reenter([selector](uint32_t s) { return s == selector; }, nested);
      Play(tool, {});
    }
  }
  if (run.Strictness() < 5) {
    return;
  }
  SeededRandom& random = run.Random();
  for (int i = 0; i < run.Strictness(); ++i) {
    const int32_t nested = kNestedActions[random.Below(4)];
    run.Step("a user's session with a nested " + ActionText(nested, 0, 0) +
             " inside random host calls (" + std::to_string(i + 1) + ")");
    ToolLife tool(run);
    // Picks about one host call in sixteen, drawing from the case's own generator. The draws
    // follow the calls the plug-in makes, so a seed repeats a session only while the plug-in makes
    // the same calls.
    tool.Reenter([&random](uint32_t) { return random.Chance(1, 16); }, nested);
    Play(tool, {});
  }
}

// Handle misuse the host sees: the record disposed twice, events without a
// record, a record the host cannot give. A second action 1 is not sent: what
// the slot holds before action 1 is the host's, so a plug-in cannot tell a
// record from garbage there and must not read it.
void Handles(CaseRun& run) {
  struct Misuse {
    const char* name;
    std::vector<int32_t> actions;
  };
  // Raw action numbers in the order sent: 1 makes the record, 2 disposes it. The third row has no
  // 1 at all; the last sends its second 1 only after a 2, which begins a new life.
  const Misuse kMisuses[] = {
      {"disposed twice", {1, 3, 5, 2, 2}},
      {"events after disposal", {1, 3, 2, 3, 5, 103, 7, 8, 100, 102, 104, 105, 4, 2}},
      {"events before initialisation", {3, 5, 103, 8, 100, 102, 104, 105, 4, 2}},
      {"initialised again after disposal", {1, 3, 2, 1, 3, 5, 4, 2}},
  };
  for (const Misuse& misuse : kMisuses) {
    run.Step(std::string("the tool ") + misuse.name);
    ToolLife tool(run);
    // Placed before the first event, so the host has a point even for the row that starts without
    // a record.
    tool.Place(WorldPoint3(1, 2, 3));
    for (const int32_t action : misuse.actions) {
      // A mode bar event carries a group and a button, here group 2 and button 1; other actions
      // carry zeros.
      tool.Send(action, action == kToolModeBarEvent ? 2 : 0, action == kToolModeBarEvent ? 1 : 0);
    }
    tool.End();
  }
  run.Step("a user's session when Bn_NewHandle gives no record");
  UserSession refused;
  refused.refuseRecord = true;
  PlayUserSession(run, refused);
}

// The host calls of each event on paths of growing length, in plan and 3D.
void CallCounts(CaseRun& run) {
  // At strictness 5 there are seven lengths, each in plan and in 3D, so 14 lives; from 8 on there
  // are 16. From 10 points up each length is ten times the last, so a cost that grows with the
  // square of the path grows a hundredfold.
  std::vector<int> lengths = {0, 1, 2, 10, 100, 1000};
  if (run.Strictness() >= 4) {
    lengths.push_back(10000);
  }
  if (run.Strictness() >= 8) {
    lengths.push_back(100000);
  }
  for (const int n : lengths) {
    for (const bool plan : {true, false}) {
      run.Step("a path of " + std::to_string(n) + " points in " + (plan ? "plan" : "3D"));
      ToolLife tool(run);
      if (!plan) {
        tool.Model().SetView(ViewKind::kOblique);
      }
      tool.Send(kToolInitialize);
      tool.Send(kToolActivate);
      tool.Send(kToolPreferences);
      for (int i = 0; i < n; ++i) {
        // Spreads the points without random draws: i = 40 gives (19, 74, 0). x and y as a pair
        // first repeat after 101 * 103 = 10403 points, so only the path of 100,000 comes back to a
        // place in plan.
        tool.Place(WorldPoint3(i * 3 % 101, i * 7 % 103, i % 5));
      }
      tool.MoveTo(WorldPoint3(-5, 9, 1));
      for (const int32_t action : {kToolPointPlaced, kToolDrawFeedback, kToolCursor,
                                   kToolDrawFeedback, kToolPointStyleQuery}) {
        tool.Send(action);
      }
      tool.PressModeBar(1, 1);
      tool.Send(kToolDrawFeedback);
      tool.Send(kToolPathFinished);
      tool.Send(kToolDispose);
      tool.End();
    }
  }
}

// Random event sequences.

double RandomCoordinate(SeededRandom& random, int strictness) {
  static const double kHostile[] = {kNaN, kInf, -kInf, 1e308, -1e308, 0, -0.0, 5e-324};
  // The chance of a value from the table is strictness in 40 for each coordinate: 1 in 8 at
  // strictness 5, 1 in 4 at 10. At 10 a whole point escapes it with a chance of 27/64, about 0.42.
  if (random.Chance(static_cast<uint64_t>(strictness), 40)) {
    return kHostile[random.Below(8)];
  }
  return random.Unit() * 2000 - 1000;
}

WorldPoint3 RandomPoint(SeededRandom& random, int strictness) {
  // x and y are drawn in statements of their own, which leaves a single draw in the call below, so
  // the order is x, y, z with every compiler.
  const double x = RandomCoordinate(random, strictness);
  const double y = RandomCoordinate(random, strictness);
  return WorldPoint3(x, y, RandomCoordinate(random, strictness));
}

std::string PointText(const WorldPoint3& p) {
  return "(" + ShortestText(p.x) + ", " + ShortestText(p.y) + ", " + ShortestText(p.z) + ")";
}

// One random step of a sequence, named (after prefix) before it acts.
void RandomStep(CaseRun& run, ToolLife& tool, const std::string& prefix) {
  SeededRandom& random = run.Random();
  const int strictness = run.Strictness();
  HostModel& model = tool.Model();
  // The events a host sends, with their first message (the mode bar group).
  static const int32_t kHostEvents[][2] = {{kToolActivate, 0},     {kToolDeactivate, 0},
                                           {kToolModeBarEvent, 1}, {kToolModeBarEvent, 2},
                                           {kToolPreferences, 0},  {kToolAction102, 0},
                                           {kToolPathFinished, 0}, {kToolPointStyleQuery, 0}};
  // Weights: place 4, move 5, host event 3, any code 1, and one each for a
  // view, a key, the units, a withheld routine, a refused handle, re-entry
  // and a new life of the record.
  const uint64_t kind = random.Below(19);
  if (kind < 4) {
    const WorldPoint3 p = RandomPoint(random, strictness);
    run.Step(prefix + "click at " + PointText(p));
    tool.Click(p);
    return;
  }
  if (kind < 9) {
    const WorldPoint3 p = RandomPoint(random, strictness);
    run.Step(prefix + "move to " + PointText(p));
    tool.Move(p);
    return;
  }
  if (kind < 12) {
    const auto& event = kHostEvents[random.Below(8)];
    // Group 1 gets a path mode from 0 to 3, group 2 its only button.
    const int32_t message1 = event[1];
    const int32_t message2 =
        message1 == 1 ? static_cast<int32_t>(random.Between(0, 3)) : (message1 == 2 ? 1 : 0);
    run.Step(prefix + ActionText(event[0], message1, message2));
    if (event[0] == kToolModeBarEvent) {
      tool.PressModeBar(message1, message2);
    } else {
      tool.Send(event[0], message1, message2);
    }
  } else if (kind == 12) {
    // One of the codes but action 1, each as likely.
    const auto drawn = static_cast<int32_t>(random.Between(kFirstCode, kLastCode - 1));
    // The draw covers one code fewer than the range and steps over action 1: 0 stays 0, 1 becomes
    // 2 and 999 becomes 1000.
    const int32_t code = drawn >= kToolInitialize ? drawn + 1 : drawn;
    const int32_t message1 = static_cast<int32_t>(random.Between(-2, 3));
    run.Step(prefix + ActionText(code, message1, 0));
    tool.Send(code, message1, 0);
  } else if (kind == 13) {
    const uint64_t view = random.Below(4);
    std::string text = "view ";
    if (view < 3) {
      static const ViewKind kViews[] = {ViewKind::kPlan, ViewKind::kOblique, ViewKind::kNone};
      static const char* const kNames[] = {"plan", "3d", "none"};
      model.SetView(kViews[view]);
      text += kNames[view];
    } else {
      double rows[9];
      text += "matrix";
      for (double& r : rows) {
        // Half the entries are -1, 0 or 1, so turned, mirrored and degenerate views come up beside
        // wild ones. All nine go into the step's text, so the view can be set up again by hand.
        r = random.Chance(1, 2) ? static_cast<double>(random.Between(-1, 1))
                                : RandomCoordinate(random, strictness);
        text += " " + ShortestText(r);
      }
      model.SetViewMatrix(rows);
    }
    run.Step(prefix + text);
  } else if (kind == 14) {
    const uint64_t key = random.Below(3);
    model.inputFlags[key] = model.inputFlags[key] ? 0 : 1;
    run.Step(prefix + "input flag " + std::to_string(key) + " toggled");
  } else if (kind == 15) {
    const double unit = RandomCoordinate(random, strictness);
    model.areaUnit = AreaUnit{nullptr, unit};
    run.Step(prefix + "the area unit " + ShortestText(unit));
  } else if (kind == 16 && strictness >= 3) {
    const auto& selectors = AllSelectors();
    const uint32_t selector = selectors[random.Below(selectors.size())];
    // offered is the state this step brings about: a withheld routine comes back, an offered one
    // goes.
    const bool offered = !tool.Sim().Offers(selector);
    if (offered) {
      tool.Sim().Offer(selector, true);
    } else {
      tool.Withhold(selector);
    }
    run.Step(prefix + std::string(offered ? "with " : "without ") + RoutineName(selector));
  } else if (kind == 17 && strictness >= 3) {
    const bool refusing = !tool.Sim().Handles().Refusing();
    tool.Sim().Handles().SetRefusing(refusing);
    run.Step(prefix + (refusing ? "Bn_NewHandle refused" : "Bn_NewHandle served"));
  } else if (kind == 18 && strictness >= 5) {
    const int32_t nested = kNestedActions[random.Below(4)];
    // Outlasts this step: later events can be re-entered too, until RandomEvents clears it with
    // Reenter(nullptr, 0).
    tool.Reenter([&random](uint32_t) { return random.Chance(1, 32); }, nested);
    run.Step(prefix + "a nested " + ActionText(nested, 0, 0) + " at random host calls");
  } else {
    run.Step(prefix + "the record disposed and made anew");
    tool.Send(kToolDispose);
    tool.Send(kToolInitialize);
  }
}

void RandomEvents(CaseRun& run) {
  const int strictness = run.Strictness();
  // Both numbers grow with the strictness, so the steps grow with its square: 15 sequences of 200,
  // or 3000 steps, at strictness 5 and 12000 at 10.
  const int sequences = 3 * strictness;
  const int length = 40 * strictness;
  // One generator runs through all the sequences, so a late one cannot be played alone: its
  // numbers depend on the draws before it.
  SeededRandom& random = run.Random();
  for (int s = 1; s <= sequences; ++s) {
    const std::string sequence = "sequence " + std::to_string(s) + ", ";
    run.Step(sequence + "start");
    ToolLife tool(run);
    static const uint8_t kVersions[] = {0, 9, 10, 11, 12, 12, 12, 255};
    tool.Model().version = strictness >= 2 ? kVersions[random.Below(8)] : 12;
    tool.Send(kToolInitialize);
    tool.Send(kToolActivate);
    for (int e = 1; e <= length && !tool.Broken(); ++e) {
      RandomStep(run, tool, sequence + "step " + std::to_string(e) + ": ");
    }
    run.Step(sequence + "end");
    // The host is made whole before the closing events: every routine offered, handles served,
    // nothing nested. The last disposal can then give back what the sequence took, whatever the
    // random steps had withheld.
    for (const uint32_t selector : AllSelectors()) {
      tool.Sim().Offer(selector, true);
    }
    tool.Sim().Handles().SetRefusing(false);
    tool.Reenter(nullptr, 0);
    tool.Send(kToolDeactivate);
    tool.Send(kToolDispose);
    tool.End();
  }
}

} // namespace

// Built on the first call and kept to the end of the process, which lets Selected hold pointers
// into it. Its order is that of running and of --list. Names must differ, since a child takes the
// first exact match; a name also goes into CaseSeed, so renaming a case can change its random
// numbers.
const std::vector<ValidationCase>& ValidationCases() {
  static const std::vector<ValidationCase> kCases = {
      {"lifecycle", "initialise, activate, deactivate and dispose, repeated; every handle released",
       &LifeCycle},
      {"action-codes", "every action code from -1 to 1000 on an active tool", &ActionCodes},
      {"missing-routines", "each host routine withheld in turn, then all of them",
       &MissingRoutines},
      {"hostile-points", "NaN, infinite, 1e308, subnormal and repeated points",
       &HostilePointValues},
      {"hostile-counts", "point counts of -1, 0 and the lowest int; a path of 1,000,000 points",
       &HostileCounts},
      {"hostile-units", "area units and print scales of 0, negative, NaN, infinite and extreme",
       &HostileUnits},
      {"hostile-versions", "host versions 0 to 255", &HostileVersions},
      {"hostile-views", "view matrices with NaNs, infinities, zeros; no view object",
       &HostileViews},
      {"reentry", "a nested main inside Bn_RunDialog and the point queries; the entry restored",
       &Reentry},
      {"handles", "the record disposed twice, missing, remade after disposal; Bn_NewHandle refused",
       &Handles},
      {"call-counts", "the host calls of each event against the length of the path", &CallCounts},
      {"random-events", "random event sequences from the seed, hostile at higher strictness",
       &RandomEvents},
  };
  return kCases;
}
