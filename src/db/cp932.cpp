#include "db/cp932.h"

#include <cstdint>

#include "db/utf8.h"

namespace mobstat::db::cp932 {
namespace {

#include "db/cp932_tables.inc"

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint16_t kNoBytes = 0;  // as the table marks a character without a form

// The character that starts at the non-ASCII byte `bytes[i]`, or 0 when none does; `code` gets
// its bytes (one byte, or lead << 8 | trail) and `length` their count.
char16_t CharacterAt(std::string_view bytes, std::size_t i, std::uint16_t& code,
                     std::size_t& length) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  code = lead;
  length = 1;
  if (const char16_t cp = kSingle[lead - 0x80]) return cp;
  const std::uint8_t row = kLeadIndex[lead - 0x80];
  if (row == kNotLead || i + 1 == bytes.size()) return 0;
  const auto trail = static_cast<unsigned char>(bytes[i + 1]);
  const unsigned column = trail - kTrailFirst;
  if (column >= kTrailCount) return 0;
  const char16_t cp = kPair[row][column];
  if (cp != 0) {
    code = static_cast<std::uint16_t>(lead << 8 | trail);
    length = 2;
  }
  return cp;
}

std::uint16_t BytesOf(char32_t cp) {
  return cp > 0xFFFF ? kNoBytes : kEncode[kEncodeBlock[cp >> 8]][cp & 0xFF];
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads one code point at `i` and advances past it; a malformed sequence gives U+FFFD and skips
// one byte, so text from anywhere can be encoded without failing.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const std::size_t length = Utf8SequenceLength(s, i);
  if (length == 0) {
    ++i;
    return kReplacement;
  }
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(s[i]) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k)
    cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += length;
  return cp;
}

std::size_t AsciiRunEnd(std::string_view s, std::size_t i) {
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

}  // namespace

Decoded Decode(std::string_view bytes) {
  Decoded result{{}, true};
  result.text.reserve(bytes.size() + bytes.size() / 2);
  result.roundTrips = DecodeAppend(result.text, bytes);
  return result;
}

bool DecodeAppend(std::string& out, std::string_view bytes) {
  bool roundTrips = true;
  std::size_t i = AsciiRunEnd(bytes, 0);
  out.append(bytes.data(), i);  // most values are ASCII only: one copy
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {  // code page 932 keeps ASCII, both ways
      const std::size_t end = AsciiRunEnd(bytes, i);
      out.append(bytes, i, end - i);
      i = end;
      continue;
    }
    std::uint16_t code = 0;
    std::size_t length = 0;
    char32_t cp = CharacterAt(bytes, i, code, length);
    if (cp == 0) {
      // Only the bad byte is replaced; the next one may start a character of its own.
      cp = kReplacement;
      roundTrips = false;
    } else if (BytesOf(cp) != code) {
      // One of the codes whose character the code page writes in another form.
      roundTrips = false;
    }
    AppendUtf8(out, cp);
    i += length;
  }
  return roundTrips;
}

std::string Encode(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  EncodeAppend(out, utf8);
  return out;
}

void EncodeAppend(std::string& out, std::string_view utf8) {
  std::size_t i = AsciiRunEnd(utf8, 0);
  out.append(utf8.data(), i);
  while (i < utf8.size()) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      const std::size_t end = AsciiRunEnd(utf8, i);
      out.append(utf8, i, end - i);
      i = end;
      continue;
    }
    const std::uint16_t code = BytesOf(NextCodePoint(utf8, i));
    if (code == kNoBytes) {
      out += '?';
    } else if (code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += static_cast<char>(code);
    }
  }
}

bool CanEncode(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    if (BytesOf(NextCodePoint(utf8, i)) == kNoBytes) return false;
  }
  return true;
}

}  // namespace mobstat::db::cp932
