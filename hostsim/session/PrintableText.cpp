// hostsim/session/PrintableText.cpp: control characters shown as \xHH.
#include "hostsim/session/PrintableText.h"

namespace {

void AppendEscaped(std::string* out, unsigned char byte) {
  // For the byte 0x1B the high half is 1 and the low half 11, which gives \x1B.
  static constexpr char kHex[] = "0123456789ABCDEF";
  *out += "\\x";
  *out += kHex[byte >> 4];
  *out += kHex[byte & 0xF];
}

} // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A C1 character is C2 followed by 80 to 9F; a C2 before another byte, or at the end of the
    // text, is kept.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1) {
      AppendEscaped(&out, byte);
      // Steps onto the second byte, so the loop does not visit it again.
      AppendEscaped(&out, static_cast<unsigned char>(text[++i]));
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendEscaped(&out, byte);
    } else {
      out += text[i];
    }
  }
  return out;
}
