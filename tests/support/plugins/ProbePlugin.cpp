// tests/support/plugins/ProbePlugin.cpp: a plug-in that calls host routines
// in known ways, one action code for each, so that tests can drive hostsim's
// host model without the measuring tool. It exports main exactly as the
// tool's plug-in does.
//
// Actions (message1 = m1, message2 = m2; the result is 0 unless given):
//   5     result 17000 + Bn_ToolPointCount
//   103   Bn_DrawPathFeedback2D, then a line from placed point 0 to the cursor
//   1001  Bn_NewHandle(m1) into the userData slot
//   1002  Bn_DisposeHandle of the slot's handle
//   1003  Bn_DisposeHandle of a handle the host never handed out
//   1004  Bn_LockHandle(slot, m1)
//   1005  writes the byte m1 into the slot's block; 1006: result the byte read
//   1010  a dialog built as the tool's preferences dialog; check boxes 4, 5, 6
//         start from bits 0, 1, 2 of m1; result 100 * Bn_RunDialog + the bits
//         after the dialog, and the callback's events go to the prompt
//   1020  result Bn_ToolPointCount
//   1021  result 1000 * Bn_AreaUnitLength
//   1022  result 1000 * LengthToPageInches(m1)
//   1023  result the version Bn_GetHostVersion writes (-1 when none)
//   1024  Bn_SetHostSetting(m1, the byte m2)
//   1025  defines fields 1 (kind 1, "X:"), 2 (kind 65, "\xC6L:") and 3 (kind
//         65, "N:"), sets field 2 to the length m1 / 4 and field 3 to the
//         number m1 / 3 with format code m2, shows the bar
//   1026  shows string m1 of list 11002 as the prompt
//   1027  the tool's mode bar: a radio group of 2 (selected m1, icons 11002
//         and 11003) and the button 11001
//   1028  result Bn_EqualStrings("Abc", "aBC", m1) * 10 + Bn_CompareStrings("abc", "abd", m1) + 1
//   1030  Bn_GetCurrentPoint2D with a null pointer (a breach)
//   1031  a debug owner (2005) and message (2001) through Bn_Kludge
//   1032  result the verdict of a pointer check (2003) of the slot's handle
//         as a handle (m1 = 0) or of a null pointer (m1 = 1)
//   1040  result 1 when the view object is found and its transform is the
//         identity, 2 when it is another, 0 when the chain has no view
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/BnGlue.h"
#include "host/BnKludgeRecords.h"
#include "kernel/KrCoordTypes.h"

#if defined(_WIN32)
#define PROBE_EXPORT
#else
#define PROBE_EXPORT __attribute__((visibility("default")))
#endif

#define PROBE_STRINGIFY2(x) #x
#define PROBE_STRINGIFY(x) PROBE_STRINGIFY2(x)
#define PROBE_MAIN_SYMBOL PROBE_STRINGIFY(__USER_LABEL_PREFIX__) "main"

extern "C" PROBE_EXPORT int32_t BN_CDECL ProbeMain(int32_t action, int32_t message1,
                                                   int32_t message2, MemHandle* userData,
                                                   HostEntry cbp) __asm__(PROBE_MAIN_SYMBOL);

namespace {

// A Pascal string literal: the length byte, then the characters.
struct P {
  unsigned char bytes[256];
  explicit P(const char* text) {
    const size_t n = std::strlen(text);
    bytes[0] = static_cast<unsigned char>(n);
    std::memcpy(bytes + 1, text, n);
  }
  operator const unsigned char*() const { return bytes; }
};

// The dialog's check-box states, and the events the callback saw.
struct DialogCopy {
  uint8_t boxes[3];
  char events[200];
};

void AppendEvent(DialogCopy& copy, int32_t item, int32_t data) {
  char event[32];
  std::snprintf(event, sizeof event, "%s%d:%d", copy.events[0] != 0 ? " " : "", item, data);
  std::strncat(copy.events, event, sizeof copy.events - std::strlen(copy.events) - 1);
}

void BN_CDECL DialogEvent(int32_t dialog, int32_t* item, int32_t* data, void* env) {
  auto& copy = *static_cast<DialogCopy*>(env);
  AppendEvent(copy, *item, *data);
  if (*item == -2605) {
    for (int i = 0; i < 3; ++i) {
      Bn_SetCheckBox(gCBP, dialog, 4 + i, static_cast<int8_t>(copy.boxes[i]));
    }
  } else if (*item >= 4 && *item <= 6) {
    copy.boxes[*item - 4] = *data != 0 ? 1 : 0;
  }
}

int32_t RunDialog(HostEntry cbp, int32_t bits) {
  const int32_t d = Bn_CreateDialog(cbp, P("Preferences"), 1, P("OK"), P("Cancel"));
  Bn_AddCheckBox(cbp, d, 4, P("Use metric units"));
  Bn_AddCheckBox(cbp, d, 5, P("Calculate Perimeter"));
  Bn_AddCheckBox(cbp, d, 6, P("Calculate Area"));
  Bn_SetFirstLayoutItem(cbp, d, 4);
  Bn_PlaceItemBelow(cbp, d, 4, 5, 0, 0);
  Bn_PlaceItemBelow(cbp, d, 5, 6, 0, 0);
  Bn_SetItemHelpText(cbp, d, 1, P("Accept dialog settings."));
  Bn_SetItemHelpText(cbp, d, 6, P("Mark this box to calculate the area of the drawn path."));
  if (!Bn_PrepareDialog(cbp, d)) {
    return -1;
  }
  DialogCopy copy{{static_cast<uint8_t>(bits & 1), static_cast<uint8_t>((bits >> 1) & 1),
                   static_cast<uint8_t>((bits >> 2) & 1)},
                  {}};
  const int32_t result = Bn_RunDialog(cbp, d, &DialogEvent, &copy);
  const P events(copy.events);
  Bn_ShowToolMessage(cbp, events);
  return 100 * result + copy.boxes[0] + 2 * copy.boxes[1] + 4 * copy.boxes[2];
}

int32_t Probe(int32_t action, int32_t m1, int32_t m2, MemHandle* slot, HostEntry cbp) {
  switch (action) {
  case 5:
    return 17000 + Bn_ToolPointCount(cbp);
  case 103: {
    Bn_DrawPathFeedback2D(cbp);
    WorldPoint first(0, 0), current(0, 0);
    if (Bn_ToolPointCount(cbp) > 0) {
      Bn_GetToolPoint2D(cbp, 0, &first);
      Bn_GetCurrentPoint2D(cbp, &current);
      Bn_DrawLine2D(cbp, &first, &current);
    }
    return 0;
  }
  case 1001:
    *slot = Bn_NewHandle(cbp, m1);
    return 0;
  case 1002:
    Bn_DisposeHandle(cbp, *slot);
    return 0;
  case 1003: {
    void* notAMasterPointer = nullptr;
    Bn_DisposeHandle(cbp, &notAMasterPointer);
    return 0;
  }
  case 1004:
    Bn_LockHandle(cbp, *slot, static_cast<BnBool>(m1));
    return 0;
  case 1005:
    *static_cast<unsigned char*>(**slot) = static_cast<unsigned char>(m1);
    return 0;
  case 1006:
    return *static_cast<unsigned char*>(**slot);
  case 1010:
    return RunDialog(cbp, m1);
  case 1020:
    return Bn_ToolPointCount(cbp);
  case 1021:
    return static_cast<int32_t>(1000 * Bn_AreaUnitLength(cbp));
  case 1022:
    return static_cast<int32_t>(1000 * LengthToPageInches(cbp, m1));
  case 1023: {
    uint8_t major = 0xFF;
    int32_t scratch = 0;
    Bn_GetHostVersion(cbp, &scratch, &major, nullptr, nullptr, nullptr, nullptr);
    return major == 0xFF ? -1 : major;
  }
  case 1024: {
    const uint8_t value = static_cast<uint8_t>(m2);
    Bn_SetHostSetting(cbp, static_cast<int16_t>(m1), &value);
    return 0;
  }
  case 1025:
    Bn_ClearDataBar(cbp);
    Bn_DefineDataField(cbp, 1, 1, P("X:"));
    Bn_DefineDataField(cbp, 2, 65, P("\xC6L:"));
    Bn_DefineDataField(cbp, 3, 65, P("N:"));
    Bn_SetFieldLength(cbp, 2, m1 / 4.0);
    Bn_SetFieldNumber(cbp, 3, m1 / 3.0, static_cast<int16_t>(m2));
    Bn_ShowDataBar(cbp, 0);
    return 0;
  case 1026: {
    unsigned char buffer[256];
    Bn_GetIndexedString(cbp, 11002, static_cast<int16_t>(m1), buffer, 1);
    Bn_ShowToolMessage(cbp, buffer);
    return 0;
  }
  case 1027:
    Bn_AddModeRadioGroup(cbp, static_cast<int16_t>(m1), 2, 11002, 11003, 0, 0, 0, 0);
    Bn_AddModeButton(cbp, 11001);
    return 0;
  case 1028:
    return Bn_EqualStrings(cbp, "Abc", "aBC", static_cast<int16_t>(m1)) * 10 +
           Bn_CompareStrings(cbp, "abc", "abd", static_cast<int16_t>(m1)) + 1;
  case 1030:
    Bn_GetCurrentPoint2D(cbp, nullptr);
    return 0;
  case 1031: {
    Bn_Kludge(cbp, kKludgeDebugOwner, const_cast<char*>("Probe Owner"), nullptr);
    TDebugMessageRecord message{"Probe Owner", "something to say"};
    Bn_Kludge(cbp, kKludgeDebugMessage, &message, nullptr);
    return 0;
  }
  case 1032: {
    TDebugCheckRecord check{};
    check.ownerName = "Probe Owner";
    check.fileName = "ProbePlugin.cpp";
    check.line = 1;
    check.expression = "slot";
    check.pointer = m1 == 1 ? nullptr : static_cast<const void*>(*slot);
    int32_t verdict = 0;
    Bn_Kludge(cbp, m1 == 1 ? kKludgeDebugCheckPointer : kKludgeDebugCheckHandle, &check, &verdict);
    return verdict;
  }
  case 1040: {
    const ObjectHandle view = Bn_FirstObject(cbp);
    if (view == 0 || Bn_GetObjectType(cbp, view) != 31) {
      return 0;
    }
    double m[12];
    Bn_GetObjectMatrix(cbp, view, reinterpret_cast<WorldTransform*>(m));
    const double identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 12; ++i) {
      if (m[i] != identity[i]) {
        return 2;
      }
    }
    return 1;
  }
  default:
    return 0;
  }
}

} // namespace

int32_t ProbeMain(int32_t action, int32_t message1, int32_t message2, MemHandle* userData,
                  HostEntry cbp) {
  const BnSavedCBP saved;
  gCBP = cbp;
  return Probe(action, message1, message2, userData, cbp);
}
