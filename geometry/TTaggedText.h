// geometry/TTaggedText.h
//
// TTaggedText is a small record that holds a text value with a kind tag: a
// 256-byte length-prefixed string (up to 255 characters) followed by a
// 32-bit kind, which is kTextKind once a text has been set. A record that
// was never given a text yields none.
//
//   TTaggedText tagged;
//   unsigned char out[256];
//   tagged.GetText(out);                     // false: no text yet
//   tagged.SetText(reinterpret_cast<const unsigned char*>("\3abc"));
//   tagged.GetText(out);                     // true, out = {3, 'a', 'b', 'c'}
#pragma once

#include <cstdint>
#include <type_traits>

class TTaggedText {
public:
  // The kind of a record that holds text.
  static constexpr int32_t kTextKind = 8;

  // An empty text of kind 0 (no text).
  TTaggedText() = default;

  // Copies the length-prefixed source (all of its up to 255 characters; a
  // null source gives the empty text) and sets the kind to kTextKind.
  void SetText(const unsigned char* source);

  // Copies the text, with its length byte, into destination, which must
  // have room for 256 bytes, and returns true; false, copying nothing, when
  // the record holds no text or destination is null.
  bool GetText(unsigned char* destination) const;

  // The kind tag: 0 until a text is set, then kTextKind.
  int32_t GetKind() const { return fKind; }

private:
  unsigned char fText[256] = {};
  int32_t fKind = 0;
};

// The layout that those who exchange the record rely on: standard layout
// puts the text at offset 0, so 260 bytes leave the kind at offset 256.
static_assert(std::is_standard_layout_v<TTaggedText> && sizeof(TTaggedText) == 260);
