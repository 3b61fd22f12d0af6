// The glue against a host written by hand from the callback interface, not
// from the routine table: every routine the measuring tool calls, the service
// request and the lock wrappers. The host declares every argument by its
// slot: on the 32-bit targets each is one 32-bit stack slot (a double by
// value two), read whole, so an 8- or 16-bit value shows only in its low
// bits; on x86-64 the same declarations read the argument registers. Narrow
// results come back with garbage in the upper bits. A row of the table that
// gave a routine another argument width, passed a double by value instead of
// by address, or read a result wider than it is, fails here.
#include "host/BnGlue.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "host/BnKludgeRecords.h"
#include "kernel/KrCoordTypes.h"

namespace {

// An argument of 8, 16 or 32 bits, or a Boolean: one 32-bit slot.
using Slot = uint32_t;
// A pointer or a memory handle: 32 bits on the 32-bit targets.
using Address = void*;
#if defined(__i386__)
// A double by value: two slots, the low word first.
struct DoubleSlots {
  Slot low;
  Slot high;
};
#else
// x86-64 passes a double by value in an SSE register.
using DoubleSlots = double;
#endif

// What the last routine called received, slot by slot; a double by address
// is recorded as the double it points at.
Slot gSelector = 0;
// Entries are 64 bits wide so that a 32-bit slot, an x86-64 pointer and the bits of a double fit
// in one list.
std::vector<uint64_t> gSlots;

// Doubles are compared by bit pattern, so 0.0 and -0.0 count as different. Copying the bytes
// avoids reading a double through an integer pointer.
uint64_t Bits(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Slot is unsigned, so widening fills with zeros: 0xFFFFFFFE becomes 0x00000000FFFFFFFE. Garbage
// above a narrow argument is kept here and masked off in the test.
void Add(Slot slot) {
  gSlots.push_back(slot);
}
void Add(const void* address) {
  gSlots.push_back(reinterpret_cast<uintptr_t>(address));
}
#if defined(__i386__)
void Add(DoubleSlots value) {
  gSlots.push_back(value.low);
  gSlots.push_back(value.high);
}
#else
void Add(DoubleSlots value) {
  gSlots.push_back(Bits(value));
}
#endif
// A double that the host receives by address.
struct Pointee {
  // A type of its own picks the overload that reads the double; a bare address would pick the one
  // that records the address itself.
  const void* address;
};
// The double is read during the call, while a temporary whose address the wrapper passed still
// exists.
void Add(Pointee pointee) {
  double value = 0;
  std::memcpy(&value, pointee.address, sizeof value);
  gSlots.push_back(Bits(value));
}

// Clears the record first, so it holds one call's arguments. The comma fold runs from left to
// right, which keeps the entries in argument order; a routine without arguments leaves the list
// empty. The routines call this before they write their outputs, so a Pointee shows the value the
// caller passed in.
template <class... Slots> void Received(Slot selector, Slots... slots) {
  gSelector = selector;
  gSlots.clear();
  (Add(slots), ...);
}

// Values land in memory in list order, eight bytes each, whatever the fields at the target are
// called; that is how the cases pin the field order of the points and the matrix. The target must
// have room for the whole list.
void WriteDoubles(void* to, std::initializer_list<double> values) {
  std::memcpy(to, values.begin(), values.size() * sizeof(double));
}

// Results: a narrow one in the low bits of a register full of garbage.
constexpr Slot kInt8Result = 0xA5C3E15Au;  // int8 0x5A
// The low half, 0x8001, is -32767 as an int16. Read as 32 bits the same register would be
// 1520795649, so a result taken too wide shows.
constexpr Slot kInt16Result = 0x5AA58001u; // int16 -32767
// The low byte is zero, which means false, while the other 24 bits are set. A caller that tested
// the whole register would see true.
constexpr Slot kBoolFalseResult = 0xFFFFFF00u;

// Memory the host hands out and the tool's buffers, at addresses the tests
// know.
void* gBlock[4];
const MemHandle kHandle = gBlock;

// The host's routines, by selector.
namespace host {

Address BN_CDECL NewHandle(Slot size) {
  Received(375, size);
  return kHandle;
}
void BN_CDECL DisposeHandle(Address handle) {
  Received(376, handle);
}
// Writes through major alone; the other five addresses are recorded but not followed, which lets
// the test pass null for the last.
void BN_CDECL GetHostVersion(Address a, Address major, Address c, Address d, Address e, Address f) {
  Received(280, a, major, c, d, e, f);
  *static_cast<uint8_t*>(major) = 12;
}
Slot BN_CDECL SetHostSetting(Slot setting, Address value) {
  Received(291, setting, value);
  return kInt8Result;
}
void BN_CDECL AddModeRadioGroup(Slot selected, Slot count, Slot a, Slot b, Slot c, Slot d, Slot e,
                                Slot f) {
  Received(37, selected, count, a, b, c, d, e, f);
}
void BN_CDECL AddModeButton(Slot icon) {
  Received(35, icon);
}
void BN_CDECL GetIndexedString(Slot list, Slot index, Address buffer, Slot flag) {
  Received(387, list, index, buffer, flag);
  std::memcpy(buffer, "\x05Place", 6);
}
void BN_CDECL ShowToolMessage(Address text) {
  Received(61, text);
}
void BN_CDECL ClearDataBar() {
  Received(209);
}
void BN_CDECL DefineDataField(Slot index, Slot kind, Address label) {
  Received(210, index, kind, label);
}
void BN_CDECL ShowDataBar(Slot flag) {
  Received(216, flag);
}
void BN_CDECL SetFieldLength(Slot index, Address value) {
  Received(214, index, Pointee{value});
}
// On a 32-bit target the value takes the second and third slots and format the fourth. If the
// caller passed an address instead, the host would read that address as the low word and format as
// the high one.
void BN_CDECL SetFieldNumber(Slot index, DoubleSlots value, Slot format) {
  Received(211, index, value, format);
}
// Cut to 16 bits this result would be 7616, so the case fails unless the wrapper keeps the whole
// register.
Slot BN_CDECL ToolPointCount() {
  Received(621);
  return 0xFFFE1DC0u; // -123456
}
// The first eight bytes get -2.5 and the next eight 1.25. The case expects them in y and x, so it
// also pins that WorldPoint stores y first, unlike the 3D point.
Slot BN_CDECL GetToolPoint2D(Slot index, Address point) {
  Received(622, index, point);
  WriteDoubles(point, {-2.5, 1.25}); // y, then x
  return kInt8Result;
}
Slot BN_CDECL GetToolPoint3D(Slot index, Address point) {
  Received(626, index, point);
  WriteDoubles(point, {1.5, -2.5, 3.75}); // x, y, z
  return kInt8Result;
}
Slot BN_CDECL GetCurrentPoint2D(Address point) {
  Received(623, point);
  WriteDoubles(point, {7.0, -8.0});
  return kInt8Result;
}
Slot BN_CDECL GetCurrentPoint3D(Address point) {
  Received(631, point);
  WriteDoubles(point, {0.5, 0.25, -0.125});
  return kInt8Result;
}
void BN_CDECL DrawPathFeedback2D() {
  Received(650);
}
void BN_CDECL DrawPathFeedback3D() {
  Received(651);
}
void BN_CDECL DrawLine2D(Address from, Address to) {
  Received(42, from, to);
}
// The low half is just 1, so losing the upper bits would turn INT32_MIN + 1 into 1.
Slot BN_CDECL SingleSegmentStyle() {
  Received(645);
  return 0x80000001u;
}
Slot BN_CDECL MultiSegmentStyle() {
  Received(649);
  return 0x7FFFFFFEu;
}
Slot BN_CDECL FirstObject() {
  Received(203);
  return 0x89ABCDEFu;
}
// The result depends on the argument, so one case checks both directions: -70000 arrives as
// 0xFFFEEE90, and 0xFFFEEE91 goes back as -69999.
Slot BN_CDECL NextObject(Slot object) {
  Received(112, object);
  return object + 1;
}
Slot BN_CDECL GetObjectType(Slot object) {
  Received(60, object);
  return kInt16Result;
}
// Twelve doubles, four rows of three. The case checks the second (1), the fourth (-1) and the
// twelfth (30), which pins the row length as well as the last element.
void BN_CDECL GetObjectMatrix(Slot object, Address matrix) {
  Received(53, object, matrix);
  WriteDoubles(matrix, {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 30});
}
void BN_CDECL GetInputState(Address first, Address second, Address third) {
  Received(197, first, second, third);
  *static_cast<uint8_t*>(second) = 1;
}
// The inches are recorded before they are written, so the case can expect 0.0 there: the wrapper
// has to hand over a zeroed result. In the reverse order 0.5 would be recorded.
void BN_CDECL LengthToPageInches(Address length, Address inches) {
  Received(102, Pointee{length}, Pointee{inches});
  WriteDoubles(inches, {0.5});
}
double BN_CDECL AreaUnitLength() {
  Received(698);
  return 25.4;
}
Slot BN_CDECL CreateDialog(Address title, Slot flag, Address ok, Address cancel) {
  Received(579, title, flag, ok, cancel);
  return 0xFEDCBA98u;
}
void BN_CDECL AddCheckBox(Slot dialog, Slot item, Address label) {
  Received(580, dialog, item, label);
}
Slot BN_CDECL SetFirstLayoutItem(Slot dialog, Slot item) {
  Received(590, dialog, item);
  return kInt8Result;
}
Slot BN_CDECL PlaceItemBelow(Slot dialog, Slot anchor, Slot item, Slot dx, Slot dy) {
  Received(593, dialog, anchor, item, dx, dy);
  return kInt8Result;
}
void BN_CDECL SetItemHelpText(Slot dialog, Slot item, Address text) {
  Received(588, dialog, item, text);
}
Slot BN_CDECL PrepareDialog(Slot dialog) {
  Received(589, dialog);
  return kBoolFalseResult;
}
// Records the callback without running it, so DialogEvents serves merely as a known address.
Slot BN_CDECL RunDialog(Slot dialog, Address callback, Address data) {
  Received(620, dialog, callback, data);
  return 0x00000001u;
}
void BN_CDECL SetCheckBox(Slot dialog, Slot item, Slot state) {
  Received(600, dialog, item, state);
}
Slot BN_CDECL Kludge(Slot request, Address input, Address output) {
  Received(326, request, input, output);
  return kInt8Result;
}
// Both lock wrappers reach this one routine; they differ in the low byte of the second slot, 1 to
// lock and 0 to unlock.
void BN_CDECL LockHandle(Address handle, Slot lock) {
  Received(382, handle, lock);
}

} // namespace host

// Brings routines of different signatures to one pointer type for the table. The cast drops the
// signature, so a call works if both sides agree on registers and stack, which is what the cases
// check.
template <class Routine> HostRoutine Offer(Routine routine) {
  return reinterpret_cast<HostRoutine>(routine);
}

// The selector here and the one the routine passes to Received must be the same, since the test
// compares the recorded one with the case's. Dispatch takes the first match, so a selector listed
// twice would hide the later routine.
const struct {
  Slot selector;
  HostRoutine routine;
} kRoutines[] = {
    {375, Offer(&host::NewHandle)},
    {376, Offer(&host::DisposeHandle)},
    {280, Offer(&host::GetHostVersion)},
    {291, Offer(&host::SetHostSetting)},
    {37, Offer(&host::AddModeRadioGroup)},
    {35, Offer(&host::AddModeButton)},
    {387, Offer(&host::GetIndexedString)},
    {61, Offer(&host::ShowToolMessage)},
    {209, Offer(&host::ClearDataBar)},
    {210, Offer(&host::DefineDataField)},
    {216, Offer(&host::ShowDataBar)},
    {214, Offer(&host::SetFieldLength)},
    {211, Offer(&host::SetFieldNumber)},
    {621, Offer(&host::ToolPointCount)},
    {622, Offer(&host::GetToolPoint2D)},
    {626, Offer(&host::GetToolPoint3D)},
    {623, Offer(&host::GetCurrentPoint2D)},
    {631, Offer(&host::GetCurrentPoint3D)},
    {650, Offer(&host::DrawPathFeedback2D)},
    {651, Offer(&host::DrawPathFeedback3D)},
    {42, Offer(&host::DrawLine2D)},
    {645, Offer(&host::SingleSegmentStyle)},
    {649, Offer(&host::MultiSegmentStyle)},
    {203, Offer(&host::FirstObject)},
    {112, Offer(&host::NextObject)},
    {60, Offer(&host::GetObjectType)},
    {53, Offer(&host::GetObjectMatrix)},
    {197, Offer(&host::GetInputState)},
    {102, Offer(&host::LengthToPageInches)},
    {698, Offer(&host::AreaUnitLength)},
    {579, Offer(&host::CreateDialog)},
    {580, Offer(&host::AddCheckBox)},
    {590, Offer(&host::SetFirstLayoutItem)},
    {593, Offer(&host::PlaceItemBelow)},
    {588, Offer(&host::SetItemHelpText)},
    {589, Offer(&host::PrepareDialog)},
    {620, Offer(&host::RunDialog)},
    {600, Offer(&host::SetCheckBox)},
    {326, Offer(&host::Kludge)},
    {382, Offer(&host::LockHandle)},
};

HostRoutine BN_CDECL Dispatch(Slot selector) {
  for (const auto& offered : kRoutines) {
    if (offered.selector == selector) {
      return offered.routine;
    }
  }
  return nullptr;
}

// The wrappers are given the address of a dispatcher variable, not the function itself, so the
// dispatcher needs an object that outlives the calls.
const HostDispatcher kHost = &Dispatch;
const HostDispatcher kNoRoutines = [](Slot) -> HostRoutine { return nullptr; };

// What a slot must hold: the bits under the mask.
struct Expected {
  // Bits outside the mask are ignored in what the host received. The value must have no bits
  // there, because the test masks the recorded entry but not the value.
  uint64_t mask;
  uint64_t value;
};
using Slots = std::vector<Expected>;
Slots operator+(Slots a, const Slots& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Slots Low8(uint8_t value) {
  return {{0xFF, value}};
}
// Going through uint16_t keeps the value inside the mask: -2 becomes 0xFFFE, where sign extension
// to 64 bits would set bits that a masked entry cannot have.
Slots Low16(int16_t value) {
  return {{0xFFFF, static_cast<uint16_t>(value)}};
}
Slots Full32(uint32_t value) {
  return {{0xFFFFFFFF, value}};
}
Slots AddressOf(const void* address) {
  return {{~uint64_t{0}, reinterpret_cast<uintptr_t>(address)}};
}
// The number of entries has to match what Add records on the same target. For -0.1, with the bits
// 0xBFB999999999999A, a 32-bit target expects 0x9999999A and then 0xBFB99999.
Slots DoubleByValue(double value) {
#if defined(__i386__)
  return {{0xFFFFFFFF, Bits(value) & 0xFFFFFFFF}, {0xFFFFFFFF, Bits(value) >> 32}};
#else
  return {{~uint64_t{0}, Bits(value)}};
#endif
}
// One entry on either kind of target, because the host follows the address and records the double
// itself.
Slots DoubleAtAddress(double value) {
  return {{~uint64_t{0}, Bits(value)}};
}

// The tool's side: texts, points and buffers at known addresses.
const unsigned char kTitle[] = "\x05Title";
const unsigned char kOk[] = "\x02OK";
// The literal is split because C and a are hexadecimal digits: in one piece the escape would
// swallow them and no longer mean 6. The T and O of the other texts are not, so those need no
// split.
const unsigned char kCancel[] = "\x06"
                                "Cancel";
unsigned char gText[256];
// The cases share these buffers, so values stay from one case to the next. The routines write
// different numbers (1.25 and -2.5 against -8 and 7 in 2D), so a leftover cannot pass for a fresh
// result.
WorldPoint gPoint(0, 0);
WorldPoint gOtherPoint(0, 0);
WorldPoint3 gPoint3(0, 0, 0);
WorldTransform gMatrix;
uint8_t gVersionScratch[5];
uint8_t gVersion = 0;
BnBool gFlags[3];
uint8_t gSetting = 0;
int32_t gKludgeInput = 0;
int32_t gKludgeOutput = 0;
void BN_CDECL DialogEvents(int32_t, int32_t*, int32_t*, void*) {}

struct Case {
  const char* name;
  Slot selector;
  void (*call)(HostEntry cbp); // calls the wrapper and checks what it gives back
  Slots slots;                 // what the host receives
};

// Many arguments sit where a wrong width shows: -32768 and 32767 for 16 bits, -128 for 8,
// 0x7FFFFFFF for 32. A new wrapper needs its host routine, its row in kRoutines and a case here.
const Case kCases[] = {
    {"Bn_NewHandle", 375, [](HostEntry cbp) { EXPECT_EQ(Bn_NewHandle(cbp, 0x12345678), kHandle); },
     Full32(0x12345678)},
    {"Bn_DisposeHandle", 376, [](HostEntry cbp) { Bn_DisposeHandle(cbp, kHandle); },
     AddressOf(kHandle)},
    {"Bn_GetHostVersion", 280,
     [](HostEntry cbp) {
       Bn_GetHostVersion(cbp, &gVersionScratch[0], &gVersion, &gVersionScratch[1],
                         &gVersionScratch[2], &gVersionScratch[3], nullptr);
       EXPECT_EQ(gVersion, 12);
     },
     AddressOf(&gVersionScratch[0]) + AddressOf(&gVersion) + AddressOf(&gVersionScratch[1]) +
         AddressOf(&gVersionScratch[2]) + AddressOf(&gVersionScratch[3]) + AddressOf(nullptr)},
    {"Bn_SetHostSetting", 291,
     [](HostEntry cbp) {
       gSetting = 1;
       EXPECT_EQ(Bn_SetHostSetting(cbp, 409, &gSetting), 0x5A);
     },
     Low16(409) + AddressOf(&gSetting)},
    {"Bn_AddModeRadioGroup", 37,
     [](HostEntry cbp) { Bn_AddModeRadioGroup(cbp, 2, -2, 11002, 11003, -32768, 32767, 0, -1); },
     Low16(2) + Low16(-2) + Low16(11002) + Low16(11003) + Low16(-32768) + Low16(32767) + Low16(0) +
         Low16(-1)},
    {"Bn_AddModeButton", 35, [](HostEntry cbp) { Bn_AddModeButton(cbp, -11001); }, Low16(-11001)},
    {"Bn_GetIndexedString", 387,
     [](HostEntry cbp) {
       Bn_GetIndexedString(cbp, 11002, -4, gText, 1);
       EXPECT_EQ(0, std::memcmp(gText, "\x05Place", 6));
     },
     Low16(11002) + Low16(-4) + AddressOf(gText) + Low8(1)},
    {"Bn_ShowToolMessage", 61, [](HostEntry cbp) { Bn_ShowToolMessage(cbp, kTitle); },
     AddressOf(kTitle)},
    {"Bn_ClearDataBar", 209, [](HostEntry cbp) { Bn_ClearDataBar(cbp); }, {}},
    {"Bn_DefineDataField", 210,
     [](HostEntry cbp) { Bn_DefineDataField(cbp, 8, 0x40000041, kTitle); },
     Low16(8) + Full32(0x40000041) + AddressOf(kTitle)},
    {"Bn_ShowDataBar", 216, [](HostEntry cbp) { Bn_ShowDataBar(cbp, -128); }, Low8(0x80)},
    {"Bn_SetFieldLength", 214, [](HostEntry cbp) { Bn_SetFieldLength(cbp, -6, 1234.5); },
     Low16(-6) + DoubleAtAddress(1234.5)},
    {"Bn_SetFieldNumber", 211, [](HostEntry cbp) { Bn_SetFieldNumber(cbp, 7, -0.1, -2); },
     Low16(7) + DoubleByValue(-0.1) + Low16(-2)},
    {"Bn_ToolPointCount",
     621,
     [](HostEntry cbp) { EXPECT_EQ(Bn_ToolPointCount(cbp), -123456); },
     {}},
    {"Bn_GetToolPoint2D", 622,
     [](HostEntry cbp) {
       EXPECT_EQ(Bn_GetToolPoint2D(cbp, 0x7FFFFFFF, &gPoint), 0x5A);
       EXPECT_EQ(gPoint.x, 1.25);
       EXPECT_EQ(gPoint.y, -2.5);
     },
     Full32(0x7FFFFFFF) + AddressOf(&gPoint)},
    {"Bn_GetToolPoint3D", 626,
     [](HostEntry cbp) {
       EXPECT_EQ(Bn_GetToolPoint3D(cbp, -3, &gPoint3), 0x5A);
       EXPECT_EQ(gPoint3.x, 1.5);
       EXPECT_EQ(gPoint3.y, -2.5);
       EXPECT_EQ(gPoint3.z, 3.75);
     },
     Full32(0xFFFFFFFD) + AddressOf(&gPoint3)},
    {"Bn_GetCurrentPoint2D", 623,
     [](HostEntry cbp) {
       EXPECT_EQ(Bn_GetCurrentPoint2D(cbp, &gPoint), 0x5A);
       EXPECT_EQ(gPoint.x, -8.0);
       EXPECT_EQ(gPoint.y, 7.0);
     },
     AddressOf(&gPoint)},
    {"Bn_GetCurrentPoint3D", 631,
     [](HostEntry cbp) {
       EXPECT_EQ(Bn_GetCurrentPoint3D(cbp, &gPoint3), 0x5A);
       EXPECT_EQ(gPoint3.z, -0.125);
     },
     AddressOf(&gPoint3)},
    {"Bn_DrawPathFeedback2D", 650, [](HostEntry cbp) { Bn_DrawPathFeedback2D(cbp); }, {}},
    {"Bn_DrawPathFeedback3D", 651, [](HostEntry cbp) { Bn_DrawPathFeedback3D(cbp); }, {}},
    {"Bn_DrawLine2D", 42, [](HostEntry cbp) { Bn_DrawLine2D(cbp, &gPoint, &gOtherPoint); },
     AddressOf(&gPoint) + AddressOf(&gOtherPoint)},
    {"Bn_SingleSegmentStyle",
     645,
     [](HostEntry cbp) { EXPECT_EQ(Bn_SingleSegmentStyle(cbp), INT32_MIN + 1); },
     {}},
    {"Bn_MultiSegmentStyle",
     649,
     [](HostEntry cbp) { EXPECT_EQ(Bn_MultiSegmentStyle(cbp), 0x7FFFFFFE); },
     {}},
    {"Bn_FirstObject",
     203,
     [](HostEntry cbp) { EXPECT_EQ(Bn_FirstObject(cbp), static_cast<int32_t>(0x89ABCDEF)); },
     {}},
    {"Bn_NextObject", 112, [](HostEntry cbp) { EXPECT_EQ(Bn_NextObject(cbp, -70000), -69999); },
     Full32(0xFFFEEE90)},
    {"Bn_GetObjectType", 60,
     [](HostEntry cbp) { EXPECT_EQ(Bn_GetObjectType(cbp, 0x10000031), -32767); },
     Full32(0x10000031)},
    {"Bn_GetObjectMatrix", 53,
     [](HostEntry cbp) {
       Bn_GetObjectMatrix(cbp, 31, &gMatrix);
       EXPECT_EQ(gMatrix.row0.y, 1.0);
       EXPECT_EQ(gMatrix.row1.x, -1.0);
       EXPECT_EQ(gMatrix.row3.z, 30.0);
     },
     Full32(31) + AddressOf(&gMatrix)},
    {"Bn_GetInputState", 197,
     [](HostEntry cbp) {
       Bn_GetInputState(cbp, &gFlags[0], &gFlags[1], &gFlags[2]);
       EXPECT_EQ(gFlags[1], 1);
     },
     AddressOf(&gFlags[0]) + AddressOf(&gFlags[1]) + AddressOf(&gFlags[2])},
    {"LengthToPageInches", 102,
     [](HostEntry cbp) { EXPECT_EQ(LengthToPageInches(cbp, 12.7), 0.5); },
     DoubleAtAddress(12.7) + DoubleAtAddress(0.0)},
    {"Bn_AreaUnitLength", 698, [](HostEntry cbp) { EXPECT_EQ(Bn_AreaUnitLength(cbp), 25.4); }, {}},
    {"Bn_CreateDialog", 579,
     [](HostEntry cbp) {
       EXPECT_EQ(Bn_CreateDialog(cbp, kTitle, 1, kOk, kCancel), static_cast<int32_t>(0xFEDCBA98));
     },
     AddressOf(kTitle) + Low8(1) + AddressOf(kOk) + AddressOf(kCancel)},
    {"Bn_AddCheckBox", 580, [](HostEntry cbp) { Bn_AddCheckBox(cbp, -5, 0x10004, kTitle); },
     Full32(0xFFFFFFFB) + Full32(0x10004) + AddressOf(kTitle)},
    {"Bn_SetFirstLayoutItem", 590,
     [](HostEntry cbp) { EXPECT_EQ(Bn_SetFirstLayoutItem(cbp, 77, 0x20005), 0x5A); },
     Full32(77) + Full32(0x20005)},
    {"Bn_PlaceItemBelow", 593,
     [](HostEntry cbp) { EXPECT_EQ(Bn_PlaceItemBelow(cbp, 77, 4, 5, -3, 300), 0x5A); },
     Full32(77) + Full32(4) + Full32(5) + Low16(-3) + Low16(300)},
    {"Bn_SetItemHelpText", 588, [](HostEntry cbp) { Bn_SetItemHelpText(cbp, 77, 6, kOk); },
     Full32(77) + Full32(6) + AddressOf(kOk)},
    {"Bn_PrepareDialog", 589, [](HostEntry cbp) { EXPECT_EQ(Bn_PrepareDialog(cbp, 77), 0); },
     Full32(77)},
    {"Bn_RunDialog", 620,
     [](HostEntry cbp) { EXPECT_EQ(Bn_RunDialog(cbp, 77, &DialogEvents, &gFlags), 1); },
     Full32(77) + AddressOf(reinterpret_cast<const void*>(&DialogEvents)) + AddressOf(&gFlags)},
    {"Bn_SetCheckBox", 600, [](HostEntry cbp) { Bn_SetCheckBox(cbp, 77, 5, -1); },
     Full32(77) + Full32(5) + Low8(0xFF)},
    {"Bn_Kludge", 326,
     [](HostEntry cbp) {
       // The expected slot is the literal 2003, so a change to the constant's value fails here as
       // well.
       EXPECT_EQ(Bn_Kludge(cbp, kKludgeDebugCheckPointer, &gKludgeInput, &gKludgeOutput), 0x5A);
     },
     Low16(2003) + AddressOf(&gKludgeInput) + AddressOf(&gKludgeOutput)},
    {"LockHandle", 382, [](HostEntry cbp) { LockHandle(cbp, kHandle); },
     AddressOf(kHandle) + Low8(1)},
    {"UnlockHandle", 382, [](HostEntry cbp) { UnlockHandle(cbp, kHandle); },
     AddressOf(kHandle) + Low8(0)},
};

TEST(BnGlueHandWrittenHost, EveryRoutineGetsItsSlotsAndItsResultComesBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // No case uses selector 0, so a wrapper that returns without calling the host fails the
    // selector check instead of passing on the record of the case before it.
    gSelector = 0;
    gSlots.clear();
    c.call(&kHost);
    ASSERT_EQ(gSelector, c.selector) << "the host routine was not called";
    // This has to stop the test, because the loop below indexes the expected list by the recorded
    // length.
    ASSERT_EQ(gSlots.size(), c.slots.size());
    for (size_t i = 0; i < gSlots.size(); ++i) {
      // For Low16(-2) the mask 0xFFFF reduces both 0x0000FFFE and 0xFFFFFFFE to 0xFFFE, so either
      // way of filling the slot's upper half passes.
      EXPECT_EQ(gSlots[i] & c.slots[i].mask, c.slots[i].value) << "slot " << i;
    }
  }
}

// The defaults of the routines with a result, when the host offers none.
TEST(BnGlueHandWrittenHost, AMissingRoutineGivesItsDefault) {
  // This dispatcher answers null to any selector, so the wrappers have no routine to call and must
  // come back with a value of their own.
  const HostEntry cbp = &kNoRoutines;
  EXPECT_EQ(Bn_NewHandle(cbp, 12), nullptr);
  EXPECT_EQ(Bn_SetHostSetting(cbp, 409, &gSetting), 0);
  // The point count and the two segment styles default to -1, not 0; for the count this keeps a
  // missing routine distinct from a tool without points.
  EXPECT_EQ(Bn_ToolPointCount(cbp), -1);
  EXPECT_EQ(Bn_GetToolPoint2D(cbp, 0, &gPoint), 0);
  EXPECT_EQ(Bn_GetToolPoint3D(cbp, 0, &gPoint3), 0);
  EXPECT_EQ(Bn_GetCurrentPoint2D(cbp, &gPoint), 0);
  EXPECT_EQ(Bn_GetCurrentPoint3D(cbp, &gPoint3), 0);
  EXPECT_EQ(Bn_SingleSegmentStyle(cbp), -1);
  EXPECT_EQ(Bn_MultiSegmentStyle(cbp), -1);
  EXPECT_EQ(Bn_FirstObject(cbp), 0);
  EXPECT_EQ(Bn_NextObject(cbp, 5), 0);
  EXPECT_EQ(Bn_GetObjectType(cbp, 5), 0);
  EXPECT_EQ(Bn_AreaUnitLength(cbp), 0.0);
  EXPECT_EQ(Bn_CreateDialog(cbp, kTitle, 1, kOk, kCancel), 0);
  EXPECT_EQ(Bn_SetFirstLayoutItem(cbp, 1, 4), 0);
  EXPECT_EQ(Bn_PlaceItemBelow(cbp, 1, 4, 5, 0, 0), 0);
  EXPECT_EQ(Bn_PrepareDialog(cbp, 1), 0);
  EXPECT_EQ(Bn_RunDialog(cbp, 1, &DialogEvents, nullptr), 0);
  EXPECT_EQ(Bn_Kludge(cbp, kKludgeDebugCheckPointer, &gKludgeInput, &gKludgeOutput), 0);
  EXPECT_EQ(LengthToPageInches(cbp, 12.7), 0.0);
}

} // namespace
