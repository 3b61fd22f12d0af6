// tests/support/plugins/BrokenPlugin.cpp: a plug-in with the faults that
// `hostsim validate` must find, each in a case of its own, so that a test
// can see every one reported while the run goes on. It exports main
// exactly as the tool's plug-in does.
//
//   action 1    makes a record in the userData slot; action 2 never
//               releases it (a leak)
//   action 8    runs a dialog whose callback reaches the host through gCBP,
//               which main sets and never restores (a nested event leaves
//               its own entry behind)
//   action 103  fetches every placed point once for every placed point (a
//               number of host calls that grows with the square of the path)
//               and, while the host reports no point count, waits for one
//               for ever (a hang)
//   action 777  writes through a null pointer (a crash)
#include <cstdint>

#include "host/BnGlue.h"
#include "kernel/KrCoordTypes.h"

#if defined(_WIN32)
#define BROKEN_EXPORT
#else
#define BROKEN_EXPORT __attribute__((visibility("default")))
#endif

#define BROKEN_STRINGIFY2(x) #x
#define BROKEN_STRINGIFY(x) BROKEN_STRINGIFY2(x)
#define BROKEN_MAIN_SYMBOL BROKEN_STRINGIFY(__USER_LABEL_PREFIX__) "main"

extern "C" BROKEN_EXPORT int32_t BN_CDECL BrokenMain(int32_t action, int32_t message1,
                                                     int32_t message2, MemHandle* userData,
                                                     HostEntry cbp) __asm__(BROKEN_MAIN_SYMBOL);

namespace {

// Not known to be null where it is used, so the write is really made.
volatile int* gNowhere = nullptr;

const unsigned char kTitle[] = "\x05Title";
const unsigned char kOk[] = "\x02OK";
const unsigned char kCancel[] = "\x06"
                                "Cancel";
const unsigned char kBox[] = "\x03"
                             "Box";

void BN_CDECL DialogEvent(int32_t dialog, int32_t* item, int32_t*, void*) {
  if (*item == -2605) {
    Bn_SetCheckBox(gCBP, dialog, 4, 1);
  }
}

void RunDialog(HostEntry cbp) {
  const int32_t d = Bn_CreateDialog(cbp, kTitle, 1, kOk, kCancel);
  Bn_AddCheckBox(cbp, d, 4, kBox);
  Bn_SetFirstLayoutItem(cbp, d, 4);
  if (Bn_PrepareDialog(cbp, d)) {
    Bn_RunDialog(cbp, d, &DialogEvent, nullptr);
  }
}

void DrawFeedback(HostEntry cbp) {
  while (Bn_ToolPointCount(cbp) < 0) {
  }
  const int32_t n = Bn_ToolPointCount(cbp);
  double sum = 0;
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      WorldPoint p(0, 0);
      Bn_GetToolPoint2D(cbp, j, &p);
      sum += p.x;
    }
  }
  Bn_SetFieldNumber(cbp, 1, sum, 2);
}

} // namespace

int32_t BrokenMain(int32_t action, int32_t, int32_t, MemHandle* userData, HostEntry cbp) {
  gCBP = cbp;
  switch (action) {
  case 1:
    *userData = Bn_NewHandle(cbp, 12);
    break;
  case 8:
    RunDialog(cbp);
    break;
  case 103:
    DrawFeedback(cbp);
    break;
  case 777:
    *gNowhere = 1;
    break;
  default:
    break;
  }
  return 0;
}
