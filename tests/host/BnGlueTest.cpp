// Tests of the callback glue against a fake host.
#include "host/BnGlue.h"

#include <cmath>
#include <cstring>
#include <tuple>

#include <gtest/gtest.h>

#include "FakeHost.h"

namespace {

// Calls a wrapper with value-initialised arguments (0, null, 0.0).
template <uint32_t Selector, class R, class... A>
auto CallWithZeros(HostEntry cbp, const BnWrapper<Selector, R(A...)>& wrapper) {
  // Param is the type the wrapper takes for A. Expanding the pack makes one empty value per
  // argument, so this one helper fits every signature in the table.
  return wrapper(cbp, typename BnArgument<A>::Param{}...);
}

// Every row of the table, called through a host that offers nothing.
struct MissingRoutineCheck {
  // Each routine's wrapper has its own type, hence the template. A fresh host per call starts with
  // an empty list of asked selectors, so exactly one request must come from this wrapper. gCBP
  // holds entry 2 while the call goes through entry 0, which exposes a wrapper that leaves its own
  // entry behind.
  template <class Wrapper> void operator()(const Wrapper& wrapper, uint32_t selector) const {
    FakeHost host;
    const HostEntry before = host.Entry(2);
    gCBP = before;
    CallWithZeros(host.Entry(), wrapper);
    EXPECT_EQ(gCBP, before) << "selector " << selector;
    ASSERT_EQ(host.Asked().size(), 1u) << "selector " << selector;
    EXPECT_EQ(host.Asked()[0], selector) << "the wrapper asked for another routine";
    // The entry points into the host, which is destroyed on return, so gCBP must not keep it.
    gCBP = nullptr;
  }
};

TEST(BnGlue, EveryMissingRoutineAsksForItsOwnSelectorAndLeavesGCBPAlone) {
  const MissingRoutineCheck check;
// Including the table turns each row into one check of its wrapper against its selector, so a new
// row is covered without a change here.
#define BN_ROUTINE(Sel, Name, R, Def, Args) check(Name, Sel);
#include "host/BnRoutines.def"
}

TEST(BnGlue, MissingRoutinesGiveTheirDefaults) {
  FakeHost host;
  const HostEntry cbp = host.Entry();
  EXPECT_EQ(Bn_ToolPointCount(cbp), -1);
  EXPECT_EQ(Bn_SingleSegmentStyle(cbp), -1);
  EXPECT_EQ(Bn_MultiSegmentStyle(cbp), -1);
  EXPECT_EQ(Bn_GetObjectType(cbp, 7), 0);
  EXPECT_EQ(Bn_RunDialog(cbp, 1, nullptr, nullptr), 0);
  EXPECT_EQ(Bn_NewHandle(cbp, 12), nullptr);
  EXPECT_EQ(Bn_Kludge(cbp, 2001, nullptr, nullptr), 0);
  const double area = Bn_AreaUnitLength(cbp);
  EXPECT_EQ(area, 0.0);
  // -0.0 compares equal to 0.0, so only the sign bit shows that the default is positive zero.
  EXPECT_FALSE(std::signbit(area));
}

TEST(BnGlue, NoEntryOrAnEmptySlotOffersNothing) {
  EXPECT_EQ(Bn_ToolPointCount(nullptr), -1);
  // An entry is the address of a slot that holds the dispatcher. Either level can be null, and
  // both must give the routine's default without a call.
  const HostDispatcher empty = nullptr;
  EXPECT_EQ(Bn_ToolPointCount(&empty), -1);
}

TEST(BnGlue, ArgumentsArriveInOrderWithTheirWidths) {
  FakeHost host;
  // Serve takes a plain function pointer, and only a lambda without captures converts to one. What
  // the routines see is therefore kept in statics, here and in the tests below.
  static int16_t seen[8];
  host.Serve<37>(
      [](int16_t a, int16_t b, int16_t c, int16_t d, int16_t e, int16_t f, int16_t g, int16_t h) {
        const int16_t values[] = {a, b, c, d, e, f, g, h};
        std::memcpy(seen, values, sizeof seen);
      });
  Bn_AddModeRadioGroup(host.Entry(), 2, 2, 11002, 11003, 0, 0, -1, 32767);
  const int16_t expected[] = {2, 2, 11002, 11003, 0, 0, -1, 32767};
  EXPECT_EQ(0, std::memcmp(seen, expected, sizeof seen));

  // A double between two 16-bit values shows up a wrong width: if either of the first two took the
  // wrong space, the format would be read from the wrong place. -0.125 is exact in binary, so
  // equality is fair.
  static std::tuple<int16_t, double, int16_t> number;
  host.Serve<211>([](int16_t field, double value, int16_t format) {
    number = {field, value, format};
  });
  Bn_SetFieldNumber(host.Entry(), 3, -0.125, 2);
  EXPECT_EQ(number, std::make_tuple(int16_t{3}, -0.125, int16_t{2}));
}

// The host reads only the low 16 bits of the slot a 16-bit argument travels
// in: they must hold the value's bits, whatever the upper ones hold.
TEST(BnGlue, SixteenBitMinusOneArrivesAsFFFFInTheLowBits) {
  FakeHost host;
  static uint32_t slot;
  using RawButton = void(BN_CDECL*)(uint32_t);
  // The static_cast first makes the lambda a function pointer with the host's calling convention,
  // since a reinterpret_cast cannot start from a lambda. ServeRaw skips the signature check, which
  // lets the routine read the whole 32-bit slot.
  host.ServeRaw(35, reinterpret_cast<HostRoutine>(
                        static_cast<RawButton>([](uint32_t value) { slot = value; })));
  Bn_AddModeButton(host.Entry(), -1);
  EXPECT_EQ(slot & 0xFFFFu, 0xFFFFu);
}

// A host routine that hands back a full 32-bit register for an 8- or 16-bit
// result: only the low bits count.
TEST(BnGlue, NarrowResultsKeepOnlyTheirLowBits) {
  FakeHost host;
  using RawResult = uint32_t(BN_CDECL*)();
  using RawObjectResult = uint32_t(BN_CDECL*)(int32_t);
  // The low 16 bits, 0x8001, are -32767 as a signed value. In the same way 0xFFFFFFFE from
  // selector 621 is cut to 0xFFFE, which is -2.
  host.ServeRaw(60, reinterpret_cast<HostRoutine>(static_cast<RawObjectResult>(
                        [](int32_t) -> uint32_t { return 0xABCD8001u; })));
  host.ServeRaw(589, reinterpret_cast<HostRoutine>(static_cast<RawObjectResult>(
                         [](int32_t) -> uint32_t { return 0x12345601u; })));
  host.ServeRaw(14, reinterpret_cast<HostRoutine>(static_cast<RawObjectResult>(
                        [](int32_t) -> uint32_t { return 0xFFFFFF00u; })));
  host.ServeRaw(621, reinterpret_cast<HostRoutine>(
                         static_cast<RawResult>([]() -> uint32_t { return 0xFFFFFFFEu; })));
  EXPECT_EQ(Bn_GetObjectType(host.Entry(), 1), static_cast<int16_t>(0x8001));
  EXPECT_EQ(Bn_PrepareDialog(host.Entry(), 1), 1);
  EXPECT_EQ(Bn_IsClosed(host.Entry(), 1), 0) << "a byte of 0 is false, whatever the register holds";
  EXPECT_EQ(Bn_ToolPointCount(host.Entry()), -2);
}

TEST(BnGlue, DoubleByAddressPointsAtTheValueOnlyDuringTheCall) {
  FakeHost host;
  static double received;
  static int16_t field;
  // The caller passes a double, but the host's signature takes its address. The routine copies the
  // value at once because the address is good only until it returns.
  host.Serve<214>([](int16_t index, const double* value) {
    field = index;
    received = *value;
  });
  Bn_SetFieldLength(host.Entry(), 4, 1234.5);
  EXPECT_EQ(field, 4);
  EXPECT_EQ(received, 1234.5);

  static double radius;
  host.Serve<85>([](ObjectHandle, int16_t, const WorldPoint*, int32_t, const double* r, BnBool) {
    radius = *r;
  });
  Bn_SetVertex(host.Entry(), 9, 1, nullptr, 0, 0.75, 1);
  EXPECT_EQ(radius, 0.75);
}

TEST(BnGlue, ResultsPassThroughUnchanged) {
  FakeHost host;
  host.Serve<698>([]() { return 25.4; });
  // Adding 1 makes the result depend on the argument, so 42 proves that both the handle going in
  // and the one coming out are intact.
  host.Serve<112>([](ObjectHandle object) -> ObjectHandle { return object + 1; });
  static void* block[1];
  host.Serve<375>([](int32_t) -> MemHandle { return block; });
  EXPECT_EQ(Bn_AreaUnitLength(host.Entry()), 25.4);
  EXPECT_EQ(Bn_NextObject(host.Entry(), 41), 42);
  EXPECT_EQ(Bn_NewHandle(host.Entry(), 12), block);
}

// A host routine may re-enter the plug-in, which sets gCBP to the entry of
// the nested event; the wrapper puts back what gCBP held before the call.
TEST(BnGlue, ReentryThatChangesGCBPFindsItRestored) {
  FakeHost host;
  static HostEntry seenDuringCall;
  static HostEntry nestedEntry;
  // Three different entries keep the cases apart: 0 is passed to the wrapper, 1 is in gCBP before
  // the call, and 2 is what the routine leaves there. Seeing 0 during the call would mean the
  // wrapper had set gCBP, and 2 afterwards that it had not restored it.
  nestedEntry = host.Entry(2);
  host.Serve<650>([]() {
    seenDuringCall = gCBP;
    gCBP = nestedEntry;
  });
  const HostEntry outer = host.Entry(1);
  gCBP = outer;
  Bn_DrawPathFeedback2D(host.Entry(0));
  EXPECT_EQ(seenDuringCall, outer) << "the wrapper must not set gCBP itself";
  EXPECT_EQ(gCBP, outer);
  gCBP = nullptr;
}

TEST(BnGlue, LengthToPageInchesPassesTheLengthAndAZeroedResult) {
  FakeHost host;
  static double given;
  static double resultBefore;
  // The result is read before it is written, to show that the wrapper clears it first. That is why
  // a routine that writes nothing yields 0.0 and not a stray value.
  const auto halve = [](const double* length, double* result) {
    given = *length;
    resultBefore = *result;
    *result = *length / 2;
  };
  host.Serve<102>(halve);
  EXPECT_EQ(LengthToPageInches(host.Entry(), 7.0), 3.5);
  EXPECT_EQ(given, 7.0);
  EXPECT_EQ(resultBefore, 0.0);

  // Selector 82 has the same form; a host that writes nothing gives 0.0.
  host.Serve<82>([](const double*, double*) {});
  EXPECT_EQ(LengthToPageInchesAlt(host.Entry(), 7.0), 0.0);
  // The newest FakeHost answers for all entries, so from here on even host.Entry() would reach
  // this empty one. Checks that need the routines of the first host must come before it.
  FakeHost none;
  EXPECT_EQ(LengthToPageInches(none.Entry(), 7.0), 0.0);
}

TEST(BnGlue, LockConveniencesPassTrueAndFalse) {
  FakeHost host;
  static std::vector<std::pair<MemHandle, BnBool>> calls;
  // The static list outlives the test, so a repeated run in the same process would otherwise still
  // hold the earlier calls and fail the count.
  calls.clear();
  host.Serve<382>([](MemHandle handle, BnBool lock) { calls.emplace_back(handle, lock); });
  void* block[1] = {nullptr};
  LockHandle(host.Entry(), block);
  UnlockHandle(host.Entry(), block);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_pair(MemHandle{block}, BnBool{1}));
  EXPECT_EQ(calls[1], std::make_pair(MemHandle{block}, BnBool{0}));
}

} // namespace
