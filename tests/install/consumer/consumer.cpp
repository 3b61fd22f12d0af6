// Uses one piece of each installed library, then checks two things that only
// a program built apart from the library can show: the checks inline in the
// installed headers name their files as the library's own reports do, and
// the inline point operations round once per operation whatever floating-
// point options the program itself was built with.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/VectorHelpers.h"
#include "host/BnGlue.h"
#include "kernel/BnString.X.h"
#include "kernel/KrCoordTypes.h"
#include "kernel/KrFloat.h"
#include "platform/Platform.h"

namespace {

int gFailures = 0;

void Expect(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what.c_str());
    ++gFailures;
  }
}

// Answers every box with Ignore and keeps its text.
struct RecordedBoxes : platform::BoxAnswerer {
  platform::BoxAnswer Answer(const platform::Box& box) override {
    texts.emplace_back(box.text != nullptr ? box.text : "");
    return platform::BoxAnswer::kIgnore;
  }
  std::vector<std::string> texts;
};

// Each report's box begins with the file and line of its check.
void ExpectReportsName(const char* header, const std::vector<std::string>& texts,
                       const char* what) {
  Expect(!texts.empty(), std::string(what) + ": no report");
  for (const std::string& text : texts) {
    Expect(text.rfind(std::string(header) + "(", 0) == 0, std::string(what) + ": " + text);
  }
}

void ChecksInTheHeadersNameTheirFiles() {
  RecordedBoxes boxes;
  platform::BoxAnswerer* const previous = platform::SetBoxAnswerer(&boxes);
  static_cast<void>(IsNearlyOne(2.0)); // inline here
  ExpectReportsName("include/kernel/KrFloat.h", boxes.texts, "IsNearlyOne");
  boxes.texts.clear();
  static_cast<void>(WorldPoint3(2, 0, 0).IsUnitLength()); // in the library
  ExpectReportsName("include/kernel/KrFloat.h", boxes.texts, "IsUnitLength");
  boxes.texts.clear();
  const TXStringList list(0, 4);
  static_cast<void>(list.GetAt(3));
  ExpectReportsName("include/kernel/BnString.X.h", boxes.texts, "TXStringList::GetAt");
  platform::SetBoxAnswerer(previous);
}

// a * b - c * d with each operation rounded once: std::fma rounds exactly
// once whatever the program's own floating-point model.
double Rounded(double a, double b, double c, double d) {
  return std::fma(std::fma(a, b, -0.0), 1.0, -std::fma(c, d, -0.0));
}

bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

void CrossProductsRoundOncePerOperation() {
  uint64_t state = 0x9E3779B97F4A7C15u;
  const auto next = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<double>(state >> 11) / 9007199254740992.0 * 2000.0 - 1000.0;
  };
  int differing = 0;
  for (int i = 0; i < 100000; ++i) {
    const WorldPoint3 a(next(), next(), next());
    const WorldPoint3 b(next(), next(), next());
    const WorldPoint3 c = Cross(a, b);
    differing += SameBits(c.x, Rounded(a.y, b.z, a.z, b.y)) &&
                         SameBits(c.y, Rounded(a.z, b.x, a.x, b.z)) &&
                         SameBits(c.z, Rounded(a.x, b.y, a.y, b.x))
                     ? 0
                     : 1;
  }
  Expect(differing == 0, std::to_string(differing) + " of 100000 cross products rounded otherwise");
}

} // namespace

int main() {
  const WorldPoint p(3, 4);
  const int32_t count = Bn_ToolPointCount(nullptr);
  const int32_t length = platform::StringLength("abc");
  const WorldPoint mid = Midpoint(WorldPoint(0, 0), p);
  std::printf("%g %d %d %g\n", p.Length(), count, length, mid.x);
  Expect(p.Length() == 5 && count == -1 && length == 3 && mid.x == 1.5, "one piece of each");

  ChecksInTheHeadersNameTheirFiles();
  CrossProductsRoundOncePerOperation();
  return gFailures == 0 ? 0 : 1;
}
