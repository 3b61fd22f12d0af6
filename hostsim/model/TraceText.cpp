// hostsim/model/TraceText.cpp: host call arguments as trace text.
#include "hostsim/model/TraceText.h"

#include <cstring>

#include "host/TSegmentBoxHits.h"
#include "hostsim/model/CharacterSets.h"
#include "hostsim/model/Host.h"
#include "hostsim/model/HostRect.h"
#include "hostsim/model/NumberText.h"

// Renders call arguments as short text, with the overload picked by the argument's static type.
// Strings are converted to UTF-8 before they are quoted, so escaping works on the converted text,
// and compound values are assembled from the overloads of their parts. Pointers are read at the
// moment of the call, after a test for null.
std::string Quoted(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    // Only these two characters gain a backslash; others, line breaks included, pass unchanged.
    // Comparing single bytes is enough, since UTF-8 never uses ASCII values inside a longer
    // sequence.
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + "\"";
}

std::string QuotedPascal(const unsigned char* text) {
  if (text == nullptr) {
    return "null";
  }
  // The first byte is the length, 0 to 255, and the characters follow it, so no terminator is
  // needed and zero bytes inside the text count as characters.
  return Quoted(MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(text + 1), text[0])));
}

std::string QuotedCString(const char* text) {
  return text == nullptr ? "null" : Quoted(AnsiToUtf8(text));
}

std::string TraceText(const Host&, int8_t value) {
  // to_string promotes the value to int, so 65 reads as 65 and not as the letter A.
  return std::to_string(value);
}
std::string TraceText(const Host&, uint8_t value) {
  return std::to_string(value);
}
std::string TraceText(const Host&, int16_t value) {
  return std::to_string(value);
}
std::string TraceText(const Host&, int32_t value) {
  return std::to_string(value);
}
std::string TraceText(const Host&, double value) {
  return ShortestText(value);
}
std::string TraceText(const Host&, const double* value) {
  // The ampersand marks a value read through a pointer: a double of 2.5 passed by address reads
  // &2.5, passed directly 2.5.
  return value == nullptr ? "null" : "&" + ShortestText(*value);
}
std::string TraceText(const Host&, const unsigned char* text) {
  return QuotedPascal(text);
}
std::string TraceText(const Host&, const char* text) {
  return QuotedCString(text);
}
std::string TraceText(const Host&, BnBool* flag) {
  return flag == nullptr ? "null" : "&" + std::to_string(*flag);
}
std::string TraceText(const Host&, int32_t* value) {
  return value == nullptr ? "null" : "&" + std::to_string(*value);
}
std::string TraceText(const Host&, const WorldPoint* point) {
  return point == nullptr ? "null"
                          : "(" + ShortestText(point->x) + ", " + ShortestText(point->y) + ")";
}
std::string TraceText(const Host&, const WorldPoint3* point) {
  return point == nullptr ? "null"
                          : "(" + ShortestText(point->x) + ", " + ShortestText(point->y) + ", " +
                                ShortestText(point->z) + ")";
}
std::string TraceText(const Host& host, const WorldTransform* transform) {
  if (transform == nullptr) {
    return "null";
  }
  // The rows are members, so their addresses cannot be null once the transform itself has been
  // tested.
  return "[" + TraceText(host, &transform->row0) + " " + TraceText(host, &transform->row1) + " " +
         TraceText(host, &transform->row2) + " " + TraceText(host, &transform->row3) + "]";
}
std::string TraceText(const Host& host, MemHandle handle) {
  if (handle == nullptr) {
    return "null";
  }
  const int id = host.Handles().Id(handle);
  // Id 0 stands for a handle the host's table does not know; printing its address would make
  // traces differ between runs.
  return id == 0 ? "unknown handle" : "h" + std::to_string(id);
}
std::string TraceText(const Host&, const void* pointer) {
  return pointer == nullptr ? "null" : "ptr";
}
// Function pointers do not convert to const void*, so callback types need overloads of their own.
std::string TraceText(const Host&, DialogEventProc proc) {
  return proc == nullptr ? "null" : "callback";
}
std::string TraceText(const Host&, ObjectVisitProc proc) {
  return proc == nullptr ? "null" : "callback";
}
std::string TraceText(const Host&, int16_t* value) {
  return value == nullptr ? "null" : "&" + std::to_string(*value);
}
std::string TraceText(const Host&, const WorldRect* rect) {
  if (rect == nullptr) {
    return "null";
  }
  const RectValues r = ReadRect(*rect);
  // Tested before formatting, so the edges stored in an empty rectangle never reach the trace.
  if (r.IsEmpty()) {
    return "empty";
  }
  return "[" + ShortestText(r.left) + ", " + ShortestText(r.top) + ", " + ShortestText(r.right) +
         ", " + ShortestText(r.bottom) + "]";
}
std::string TraceText(const Host& host, const TSegmentBoxHits* hits) {
  if (hits == nullptr) {
    return "null";
  }
  const WorldPoint first = hits->first;
  const WorldPoint second = hits->second;
  // The flags decide, not the coordinates: a point whose flag is 0 reads none whatever it holds.
  return "{" + (hits->firstValid != 0 ? TraceText(host, &first) : "none") + ", " +
         (hits->secondValid != 0 ? TraceText(host, &second) : "none") + "}";
}
