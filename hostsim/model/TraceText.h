// hostsim/model/TraceText.h
//
// How a host call's arguments and result read in the trace: numbers as
// numbers, Pascal and C strings as quoted UTF-8, points and doubles behind
// pointers by the values they hold when the call returns, memory handles by
// their id ("h1"), other pointers as "ptr" or "null". Nothing depends on an
// address, so a trace reads the same on every run.
//
//   TraceText(host, int16_t{-1});            // "-1"
//   TraceText(host, label);                  // "\"∆X:\"" for the bytes 3 C6 58 3A
//   TraceText(host, &point);                 // "(3, 4)"
//   TraceText(host, handle);                 // "h2"
//   TraceText(host, &rect);                  // "[0, 10, 20, 0]": left, top, right, bottom
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/BnHostTypes.h"
#include "kernel/KrCoordTypes.h"

class Host;

// A Pascal string (Mac Roman) and a C string (Windows-1252) as quoted UTF-8.
std::string QuotedPascal(const unsigned char* text);
std::string QuotedCString(const char* text);

// A UTF-8 text in double quotes, with " and \ escaped.
std::string Quoted(std::string_view utf8);

std::string TraceText(const Host& host, int8_t value);
std::string TraceText(const Host& host, uint8_t value);
std::string TraceText(const Host& host, int16_t value);
std::string TraceText(const Host& host, int32_t value);
std::string TraceText(const Host& host, double value);
std::string TraceText(const Host& host, const double* value);
std::string TraceText(const Host& host, const unsigned char* text);
std::string TraceText(const Host& host, const char* text);
std::string TraceText(const Host& host, BnBool* flag);
std::string TraceText(const Host& host, int32_t* value);
std::string TraceText(const Host& host, const WorldPoint* point);
std::string TraceText(const Host& host, const WorldPoint3* point);
std::string TraceText(const Host& host, const WorldTransform* transform);
std::string TraceText(const Host& host, MemHandle handle);
std::string TraceText(const Host& host, const void* pointer);
std::string TraceText(const Host& host, DialogEventProc proc);
std::string TraceText(const Host& host, ObjectVisitProc proc);
std::string TraceText(const Host& host, int16_t* value);
// A rectangle as [left, top, right, bottom], or "empty".
std::string TraceText(const Host& host, const WorldRect* rect);
// Both hits, each a point or "none": "{(0, 5), none}".
std::string TraceText(const Host& host, const TSegmentBoxHits* hits);
