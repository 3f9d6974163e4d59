// The compiled-in code page 932 against Windows' own (MultiByteToWideChar and
// WideCharToMultiByte with code page 932), code by code.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "db/cp932.h"

namespace mobstat::db {
namespace {

std::string Utf8(const wchar_t* w, int n) {
  std::string s;
  if (n <= 0) return s;
  s.resize(static_cast<std::size_t>(n) * 3);
  const int got =
      WideCharToMultiByte(CP_UTF8, 0, w, n, s.data(), static_cast<int>(s.size()), nullptr, nullptr);
  s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return s;
}

// What Windows decodes the bytes to, or "" when it refuses them.
std::string WindowsDecoded(const std::string& bytes) {
  wchar_t w[8];
  const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), w, 8);
  return Utf8(w, n);
}

// What Windows encodes the UTF-16 character to without a look-alike, or "" for none.
std::string WindowsEncoded(wchar_t c) {
  char out[8];
  BOOL lossy = FALSE;
  const int n =
      WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &c, 1, out, sizeof out, nullptr, &lossy);
  if (n <= 0 || lossy) return "";
  return std::string(out, static_cast<std::size_t>(n));
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  for (unsigned char b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// Single bytes Windows reads as characters and this decoder does not: 80 as U+0080, and on
// Windows itself (not under wine) A0 and FD..FF as private-use characters. No such byte is in a
// real database; taken as no character, an untouched value keeps it byte for byte.
bool DecidedOtherwise(const std::string& bytes) {
  if (bytes.size() != 1) return false;
  const auto b = static_cast<unsigned char>(bytes[0]);
  return b == 0x80 || b == 0xA0 || b >= 0xFD;
}

TEST(Cp932WindowsTest, EveryCodeDecodesAsWindowsDoes) {
  int duplicates = 0;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const std::string one(1, static_cast<char>(lead));
    const cp932::Decoded single = cp932::Decode(one);
    if (single.text != "\uFFFD" || DecidedOtherwise(one)) {
      if (!DecidedOtherwise(one)) {
        ASSERT_EQ(single.text, WindowsDecoded(one)) << Hex(one);
      }
      continue;
    }
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      const std::string two = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string expected = WindowsDecoded(two);
      const cp932::Decoded d = cp932::Decode(two);
      if (expected.empty()) {
        ASSERT_EQ(d.text.rfind("\uFFFD", 0), 0u) << Hex(two);
        continue;
      }
      ASSERT_EQ(d.text, expected) << Hex(two);
      // Both sides write the character back with the same bytes.
      std::wstring w(4, L'\0');
      w.resize(static_cast<std::size_t>(
          MultiByteToWideChar(932, 0, two.data(), 2, w.data(), static_cast<int>(w.size()))));
      ASSERT_EQ(w.size(), 1u) << Hex(two);
      const std::string back = WindowsEncoded(w[0]);
      ASSERT_EQ(cp932::Encode(d.text), back) << Hex(two);
      ASSERT_EQ(d.roundTrips, back == two) << Hex(two);
      if (!d.roundTrips) ++duplicates;
    }
  }
  EXPECT_EQ(duplicates, 398);
}

// Every character Windows writes in code page 932 without a look-alike, this encoder writes the
// same way; those it refuses, this encoder refuses too, but for the marks input methods give.
TEST(Cp932WindowsTest, EveryCharacterEncodesAsWindowsDoes) {
  const std::wstring marks = L"\u301C\u2212\u2014\u2016\u00A2\u00A3\u00AC";
  int encodable = 0;
  for (unsigned c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const auto w = static_cast<wchar_t>(c);
    const std::string text = Utf8(&w, 1);
    const std::string windows = WindowsEncoded(w);
    if (marks.find(w) != std::wstring::npos) {
      EXPECT_TRUE(cp932::CanEncode(text)) << std::hex << c;
      continue;
    }
    if (DecidedOtherwise(windows)) continue;
    ASSERT_EQ(cp932::CanEncode(text), !windows.empty()) << std::hex << c;
    ASSERT_EQ(cp932::Encode(text), windows.empty() ? "?" : windows) << std::hex << c;
    encodable += !windows.empty();
  }
  EXPECT_GT(encodable, 7000);
}

}  // namespace
}  // namespace mobstat::db
