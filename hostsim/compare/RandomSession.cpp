// hostsim/compare/RandomSession.cpp: random sessions from a seed.
#include "hostsim/compare/RandomSession.h"

#include <limits>

#include "hostsim/model/NumberText.h"
#include "hostsim/model/RoutineNames.h"
#include "hostsim/validate/SeededRandom.h"
#include "hostsim/validate/ValidationHarness.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Host versions, the current one most often, and the edges.
constexpr int kVersions[] = {0, 9, 10, 11, 12, 12, 12, 255};
constexpr const char* kUnits[] = {"mm", "cm", "m", "in", "ft"};
constexpr int kScales[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
// Area units that are no unit: ordinary factors, then the hostile ones.
constexpr double kAreaFactors[] = {1, 0.5, 1000, 0, -1, kNaN, kInf};
constexpr double kHostile[] = {kNaN, kInf, -kInf, 1e308, -1e308, 0, -0.0, 5e-324};
constexpr const char* kKeys[] = {"first", "second", "third"};
constexpr const char* kViews[] = {"plan", "plan", "3d", "3d", "none"};
// The check boxes answered: those of a small dialog (1 and 2 are its
// buttons), and so some that a dialog does not have.
constexpr int kFirstCheckBox = 3;
constexpr int kLastCheckBox = 8;
// Steps after the activation.
constexpr int kFewestSteps = 10;
constexpr int kMostSteps = 30;

template <class T, size_t N> const T& Pick(SeededRandom& random, const T (&values)[N]) {
  return values[random.Below(N)];
}

class SessionWriter {
public:
  explicit SessionWriter(uint64_t seed) : fRandom(seed) {}

  SeededRandom& Random() { return fRandom; }
  std::string& Text() { return fText; }

  void Line(const std::string& line) { fText += line + "\n"; }

  // Mostly two decimals within a metre or so, some of full precision, one
  // in forty hostile.
  std::string Coordinate() {
    const uint64_t kind = fRandom.Below(40);
    if (kind == 0) {
      return ShortestText(Pick(fRandom, kHostile));
    }
    if (kind <= 5) {
      return ShortestText(fRandom.Unit() * 2000 - 1000);
    }
    return ShortestText(static_cast<double>(fRandom.Between(-100000, 100000)) / 100);
  }

  // X Y, and Z half the time. (Each draw is a statement of its own: the
  // operands of one expression may be evaluated in any order.)
  std::string Point() {
    std::string point = Coordinate();
    point += " " + Coordinate();
    if (fRandom.Chance(1, 2)) {
      point += " " + Coordinate();
    }
    return point;
  }

  void Units() { Line(std::string("units ") + Pick(fRandom, kUnits)); }
  void Scale() { Line("scale 1:" + std::to_string(Pick(fRandom, kScales))); }

  void AreaUnit() {
    const bool named = fRandom.Chance(3, 4);
    Line("area-unit " +
         (named ? std::string(Pick(fRandom, kUnits)) : ShortestText(Pick(fRandom, kAreaFactors))));
  }

  // A view by name, or one time in four a matrix of signed unit entries and
  // coordinates.
  void View() {
    if (fRandom.Chance(3, 4)) {
      Line(std::string("view ") + Pick(fRandom, kViews));
      return;
    }
    std::string line = "view matrix";
    for (int i = 0; i < 9; ++i) {
      const bool unit = fRandom.Chance(1, 2);
      line += " " + (unit ? std::to_string(fRandom.Between(-1, 1)) : Coordinate());
    }
    Line(line);
  }

  void Withhold() {
    const std::vector<uint32_t>& selectors = AllSelectors();
    Line(std::string("host without ") + RoutineName(selectors[fRandom.Below(selectors.size())]));
  }

  // Up to three check boxes answered, then OK three times in four.
  void DialogAnswers() {
    const uint64_t checks = fRandom.Below(4);
    for (uint64_t i = 0; i < checks; ++i) {
      const int64_t item = fRandom.Between(kFirstCheckBox, kLastCheckBox);
      Line("dialog check " + std::to_string(item) + (fRandom.Chance(1, 2) ? " on" : " off"));
    }
    Line(fRandom.Chance(3, 4) ? "dialog ok" : "dialog cancel");
  }

  // One step: moves 6 in 20, clicks 4, and one each of the others.
  void Step() {
    switch (fRandom.Below(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      Line("move " + Point());
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      Line("click " + Point());
      break;
    case 10:
      Line("finish");
      break;
    case 11:
      Line(fRandom.Chance(1, 2) ? "mode single" : "mode multi");
      break;
    case 12:
      DialogAnswers();
      Line("prefs");
      break;
    case 13:
      DialogAnswers();
      Line("modebar prefs");
      break;
    case 14: {
      const std::string key = Pick(fRandom, kKeys);
      Line("key " + key + (fRandom.Chance(1, 2) ? " down" : " up"));
      break;
    }
    case 15:
      View();
      break;
    case 16:
      Units();
      break;
    case 17:
      if (fRandom.Chance(1, 2)) {
        Scale();
      } else {
        AreaUnit();
      }
      break;
    case 18:
      if (fRandom.Chance(1, 2)) {
        Withhold();
      } else {
        Line("host with all");
      }
      break;
    default:
      Line("deactivate");
      Line("activate");
      break;
    }
  }

private:
  SeededRandom fRandom;
  std::string fText;
};

} // namespace

std::string RandomSession(uint64_t seed, int number) {
  const std::string name = "random session " + std::to_string(number);
  SessionWriter writer(CaseSeed(seed, name));
  SeededRandom& random = writer.Random();
  writer.Line("# hostsim compare: " + name + " of seed " + std::to_string(seed));
  writer.Line("host version " + std::to_string(Pick(random, kVersions)));
  writer.Units();
  writer.Scale();
  writer.AreaUnit();
  writer.View();
  if (random.Chance(1, 4)) {
    writer.Withhold();
  }
  writer.Line("activate");
  const auto steps = random.Between(kFewestSteps, kMostSteps);
  for (int64_t i = 0; i < steps; ++i) {
    writer.Step();
  }
  if (random.Chance(1, 2)) {
    writer.Line("finish");
  }
  if (random.Chance(3, 4)) {
    writer.Line("deactivate");
  }
  return writer.Text();
}
