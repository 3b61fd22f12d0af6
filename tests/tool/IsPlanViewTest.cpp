// Tests of the plan-view test against hostsim: the first view object of the
// host's object chain decides, by its transform; no view object counts as a
// plan view.
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "ToolHost.h"
#include "hostsim/model/RoutineThunk.h"
#include "tool/PlanView.h"
#include "tool/ToolEntry.h"

namespace {

// A chain of objects, each with a type and, for view objects, a transform.
struct ChainObject {
  ObjectHandle handle;
  int16_t type;
  WorldTransform matrix;
};
std::vector<ChainObject> gChain;

const ChainObject* Find(ObjectHandle handle) {
  for (const ChainObject& object : gChain) {
    if (object.handle == handle) {
      return &object;
    }
  }
  return nullptr;
}

ObjectHandle First(Host&) {
  return gChain.empty() ? 0 : gChain.front().handle;
}

// The null object (an empty chain's first) has type 0 and no successor.
ObjectHandle Next(Host& host, ObjectHandle handle) {
  // An empty chain answers 0 as its first object, so a step from 0 must end the walk quietly. Any
  // other handle that is not in the chain is noted on the host as a problem.
  if (handle == 0) {
    return 0;
  }
  for (size_t i = 0; i < gChain.size(); ++i) {
    if (gChain[i].handle == handle) {
      return i + 1 < gChain.size() ? gChain[i + 1].handle : 0;
    }
  }
  host.Note(HostNote::Kind::kProblem, "an object not in the chain");
  return 0;
}

int16_t TypeOf(Host& host, ObjectHandle handle) {
  if (const ChainObject* object = Find(handle)) {
    return object->type;
  }
  if (handle != 0) {
    host.Note(HostNote::Kind::kProblem, "an object not in the chain");
  }
  return 0;
}

void MatrixOf(Host& host, ObjectHandle handle, WorldTransform* matrix) {
  const ChainObject* object = Find(handle);
  // A matrix is given out for type 31 only. For anything else the caller's matrix stays unwritten
  // and a problem is noted.
  if (object == nullptr || object->type != 31) {
    host.Note(HostNote::Kind::kProblem, "an object that is no view");
    return;
  }
  *matrix = object->matrix;
}

// Every matrix built here gets the same non-zero fourth row, so the cases expected to be plan
// views also show that this row has no say.
WorldTransform Rows(WorldPoint3 row0, WorldPoint3 row1, WorldPoint3 row2) {
  WorldTransform m;
  m.row0 = row0;
  m.row1 = row1;
  m.row2 = row2;
  m.row3 = WorldPoint3(40, -7, 3);
  return m;
}

const double kC45 = std::cos(std::atan(1.0));
const WorldTransform kIdentity = Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
const WorldTransform kQuarterTurn = Rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
// The first row sums to about 1.414 and the second to 0, while the quarter turn's rows sum to 1
// and -1.
const WorldTransform k45AboutZ = Rows({kC45, kC45, 0}, {-kC45, kC45, 0}, {0, 0, 1});
// nextafter gives the very next double above 1, so a comparison with a tolerance would wrongly
// accept this matrix as a plan view.
const WorldTransform kJustAbove1 = Rows({1, 0, 0}, {0, std::nextafter(1.0, 2.0), 0}, {0, 0, 1});
const WorldTransform kOblique = HostModel::ObliqueTransform();

class IsPlanViewInHost : public ToolHost {
protected:
  void SetUp() override {
    ToolHost::SetUp();
    ServeRoutine<BnSelector::Bn_FirstObject, First>(host);
    ServeRoutine<BnSelector::Bn_NextObject, Next>(host);
    ServeRoutine<BnSelector::Bn_GetObjectType, TypeOf>(host);
    ServeRoutine<BnSelector::Bn_GetObjectMatrix, MatrixOf>(host);
  }
  bool PlanView() { return IsPlanView(host.Entry()); }
};

TEST_F(IsPlanViewInHost, TheFirstViewObjectsTransformDecides) {
  struct Case {
    const char* name;
    std::vector<ChainObject> chain;
    bool plan;
  } const cases[] = {
      {"identity", {{31001, 31, kIdentity}}, true},
      {"quarter turn", {{31001, 31, kQuarterTurn}}, true},
      {"45 degrees about the vertical", {{31001, 31, k45AboutZ}}, false},
      {"a row sum one step above 1", {{31001, 31, kJustAbove1}}, false},
      {"oblique", {{31001, 31, kOblique}}, false},
      {"after other objects", {{5, 2, {}}, {6, 5, {}}, {7, 31, k45AboutZ}}, false},
      {"the first of two", {{7, 31, kIdentity}, {8, 31, kOblique}}, true},
      {"the first of two, tilted", {{8, 31, kOblique}, {7, 31, kIdentity}}, false},
      {"no view object among others", {{5, 2, {}}, {6, 3, {}}}, true},
      {"an empty chain", {}, true},
  };
  for (const Case& k : cases) {
    gChain = k.chain;
    EXPECT_EQ(PlanView(), k.plan) << k.name;
  }
}

// Two activations follow each other with no deactivation between them, so the second must look at
// the view again: the quarter turn gives 1, and the matrix one step off gives 0.
TEST_F(IsPlanViewInHost, ThePlanViewDecidesTheWorkingModeFromVersion12) {
  gChain = {{5, 2, {}}, {7, 31, kQuarterTurn}};
  Send(kToolActivate);
  EXPECT_EQ(Record().fPlanar, 1);
  gChain = {{5, 2, {}}, {7, 31, kJustAbove1}};
  Send(kToolActivate);
  EXPECT_EQ(Record().fPlanar, 0);
}

} // namespace
