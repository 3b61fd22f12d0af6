// hostsim/model/RoutineNames.h
//
// The host routine table (host/BnRoutines.def) read by name and selector, for
// sessions (`host without Bn_RunDialog`) and traces.
//
//   RoutineName(621);                        // "Bn_ToolPointCount"
//   RoutineName(4);                          // nullptr: no such routine
//   FindRoutine("Bn_RunDialog");             // 620
//   FindRoutine("RunDialog");                // 620: the Bn_ prefix may be left out
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Selectors run from 0 to below this bound.
inline constexpr uint32_t kSelectorLimit = 1024;

// The name of the routine with this selector, or null.
const char* RoutineName(uint32_t selector);

// The selector of the routine with this name, with or without its Bn_
// prefix.
std::optional<uint32_t> FindRoutine(std::string_view name);

// Every selector of the table, in table order.
const std::vector<uint32_t>& AllSelectors();
