// tool/PascalText.h
//
// Length-prefixed (Pascal) string constants: a length byte, then the
// characters, no terminator. All texts the tool hands the host take this
// form.
//
//   constexpr PascalText kLabel("\xC6X:");   // bytes 3, 0xC6, 'X', ':'
//   Bn_DefineDataField(cbp, 1, 3, kLabel.Bytes());
#pragma once

#include <cstddef>

template <size_t N> struct PascalText {
  static_assert(N <= 256, "a Pascal string holds at most 255 characters");

  // From a string literal (its terminator is not copied).
  constexpr PascalText(const char (&text)[N]) : fBytes{} {
    fBytes[0] = static_cast<unsigned char>(N - 1);
    for (size_t i = 0; i + 1 < N; ++i) {
      fBytes[i + 1] = static_cast<unsigned char>(text[i]);
    }
  }

  constexpr const unsigned char* Bytes() const { return fBytes; }

  unsigned char fBytes[N];
};
