// tests/support/FakeHost.h
//
// A host for glue tests: a dispatcher over a table of routines indexed by
// selector, and any number of callback entries that share it. Routines are
// registered type-checked against the routine table (Serve), or raw (as a
// host written in another language would hand them out) to test the calling
// convention itself. Every selector the dispatcher is asked for is recorded.
//
//   FakeHost host;
//   host.Serve<621>([]() -> int32_t { return 3; });   // Bn_ToolPointCount
//   Bn_ToolPointCount(host.Entry());                  // 3
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/BnGlue.h"

class FakeHost {
public:
  FakeHost() {
    gCurrent = this;
    fSlots.fill(&Dispatch);
  }
  ~FakeHost() { gCurrent = nullptr; }
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // Offers routine Selector, with exactly the table's host signature.
  template <uint32_t Selector> void Serve(typename BnRoutine<Selector>::HostFn routine) {
    ServeRaw(Selector, reinterpret_cast<HostRoutine>(routine));
  }
  void ServeRaw(uint32_t selector, HostRoutine routine) { fRoutines.at(selector) = routine; }

  // One of a few distinct callback entries, all answered by this host.
  HostEntry Entry(size_t which = 0) const { return &fSlots.at(which); }

  // The selectors the dispatcher was asked for, in order.
  const std::vector<uint32_t>& Asked() const { return fAsked; }

private:
  static HostRoutine BN_CDECL Dispatch(uint32_t selector) {
    gCurrent->fAsked.push_back(selector);
    return selector < gCurrent->fRoutines.size() ? gCurrent->fRoutines[selector] : nullptr;
  }

  static inline FakeHost* gCurrent = nullptr;
  std::array<HostRoutine, 1024> fRoutines{};
  std::array<HostDispatcher, 3> fSlots{};
  std::vector<uint32_t> fAsked;
};
