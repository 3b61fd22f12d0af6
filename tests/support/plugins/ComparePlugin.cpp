// tests/support/plugins/ComparePlugin.cpp: a plug-in for the tests of
// `hostsim compare`, built twice: as ComparePlugin, and with COMPARE_DRIFTED
// defined as DriftedComparePlugin, which differs from it in three planted
// ways and in nothing else, not even in its host calls. It exports main
// exactly as the tool's plug-in does.
//
// Actions (message1 = m1; the result is 0 unless given):
//   5     result 17000 (the cursor)
//   1100  a bar of one field, "N:" (kind 65), set to the number m1 / 3 with
//         two decimals; drifted: the double just above it (the same text)
//   1101  a bar of one field, "Area:" (kind 65), set to the number m1;
//         drifted: labelled "Aera:"
//   1102  asks for the current point; drifted: with a null pointer, which
//         breaks the host contract, so that the events after it are missing
#include <cmath>
#include <cstdint>

#include "host/BnGlue.h"
#include "kernel/KrCoordTypes.h"

#if defined(_WIN32)
#define COMPARE_EXPORT
#else
#define COMPARE_EXPORT __attribute__((visibility("default")))
#endif

#define COMPARE_STRINGIFY2(x) #x
#define COMPARE_STRINGIFY(x) COMPARE_STRINGIFY2(x)
#define COMPARE_MAIN_SYMBOL COMPARE_STRINGIFY(__USER_LABEL_PREFIX__) "main"

extern "C" COMPARE_EXPORT int32_t BN_CDECL CompareMain(int32_t action, int32_t message1,
                                                       int32_t message2, MemHandle* userData,
                                                       HostEntry cbp) __asm__(COMPARE_MAIN_SYMBOL);

namespace {

#if defined(COMPARE_DRIFTED)
constexpr bool kDrifted = true;
#else
constexpr bool kDrifted = false;
#endif

const unsigned char kNumberLabel[] = "\x02N:";
const unsigned char kAreaLabel[] = "\x05"
                                   "Area:";
const unsigned char kDriftedAreaLabel[] = "\x05"
                                          "Aera:";

constexpr int32_t kToolOwnField = 65;

void ShowOneField(HostEntry cbp, const unsigned char* label, double value) {
  Bn_ClearDataBar(cbp);
  Bn_DefineDataField(cbp, 1, kToolOwnField, label);
  Bn_SetFieldNumber(cbp, 1, value, 2);
  Bn_ShowDataBar(cbp, 0);
}

} // namespace

int32_t CompareMain(int32_t action, int32_t message1, int32_t, MemHandle*, HostEntry cbp) {
  const BnSavedCBP saved;
  gCBP = cbp;
  switch (action) {
  case 5:
    return 17000;
  case 1100: {
    const double third = message1 / 3.0;
    ShowOneField(cbp, kNumberLabel, kDrifted ? std::nextafter(third, INFINITY) : third);
    return 0;
  }
  case 1101:
    ShowOneField(cbp, kDrifted ? kDriftedAreaLabel : kAreaLabel, message1);
    return 0;
  case 1102: {
    WorldPoint point(0, 0);
    Bn_GetCurrentPoint2D(cbp, kDrifted ? nullptr : &point);
    return 0;
  }
  default:
    return 0;
  }
}
