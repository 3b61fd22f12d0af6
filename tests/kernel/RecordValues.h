// tests/kernel/RecordValues.h
//
// The doubles of a coordinate record in memory order, and a record made from
// such values as the host writes one, by address and without any check.
//
//   ValuesOf(WorldRect(0, 10, 20, 0));              // {10, 0, 0, 20}: top, left, bottom, right
//   FromValues<WorldRect>({0, 0, 1, 1}).IsEmpty(true);   // true: top below bottom
#pragma once

#include <array>
#include <cstring>

template <typename Record> using RecordValues = std::array<double, sizeof(Record) / sizeof(double)>;

template <typename Record> RecordValues<Record> ValuesOf(const Record& record) {
  RecordValues<Record> values;
  std::memcpy(values.data(), &record, sizeof record);
  return values;
}

template <typename Record> Record FromValues(const RecordValues<Record>& values) {
  Record record;
  std::memcpy(static_cast<void*>(&record), values.data(), sizeof record);
  return record;
}
