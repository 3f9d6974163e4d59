#pragma once
// Code page 932 (Shift_JIS with the NEC and IBM extensions), from tables compiled in: the same
// on every platform, and nothing to build at start-up.

#include <string>
#include <string_view>

namespace mobstat::db::cp932 {

struct Decoded {
  std::string text;  // UTF-8; a byte that is no valid character becomes U+FFFD
  // True when Encode(text) gives back exactly the input bytes.
  bool roundTrips;
};

Decoded Decode(std::string_view bytes);
// Decode, appending the text to `out`; returns whether it round-trips.
bool DecodeAppend(std::string& out, std::string_view bytes);
// A character code page 932 cannot hold is written as "?".
std::string Encode(std::string_view utf8);
// Encode, appending the bytes to `out`.
void EncodeAppend(std::string& out, std::string_view utf8);
// Whether every character of the UTF-8 text has a code page 932 form.
bool CanEncode(std::string_view utf8);

}  // namespace mobstat::db::cp932
