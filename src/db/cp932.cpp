#include "db/cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace mobstat::db::cp932 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint16_t kNoBytes = 0xFFFF;  // no code page 932 lead byte is 0xFF

enum class ByteKind : std::uint8_t { kInvalid, kSingle, kLead };

// Both directions as flat tables, filled once from iconv: asking iconv per character while
// reading thousands of records would cost far more than the whole read.
struct Tables {
  std::array<ByteKind, 256> kind{};
  std::array<char16_t, 256> single{};
  // Indexed by lead << 8 | trail; 0 marks a pair with no character.
  std::array<char16_t, 65536> pair{};
  // Indexed by code point: the bytes (one byte, or lead << 8 | trail), or kNoBytes.
  std::array<std::uint16_t, 65536> bytes{};

  Tables();
};

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenIconv(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  return IconvHandle(cd);
}

// Converts a whole input into `out`; returns 0, or errno's value when iconv stops.
int Convert(iconv_t cd, const char* in, std::size_t inLength, char* out, std::size_t outSize,
            std::size_t& written) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in);
  char* outPtr = out;
  std::size_t outLeft = outSize;
  if (iconv(cd, &inPtr, &inLength, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
    return errno;
  }
  written = outSize - outLeft;
  return 0;
}

// The single UTF-32LE code point in `out`, when the conversion gave exactly one.
bool OneCodePoint(const unsigned char* out, std::size_t written, char32_t& cp) {
  if (written != 4) return false;
  cp = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
  return true;
}

Tables::Tables() {
  pair.fill(0);
  bytes.fill(kNoBytes);
  IconvHandle decoder = OpenIconv("UTF-32LE", "CP932");
  IconvHandle encoder = OpenIconv("CP932", "UTF-32LE");
  auto* dec = static_cast<iconv_t>(decoder.get());
  auto* enc = static_cast<iconv_t>(encoder.get());

  unsigned char out[16];
  std::size_t written = 0;
  // Each character decoded gets its bytes from iconv's encoder, not from the code it was decoded
  // from: for the duplicate codes that is how a value learns that it does not round-trip.
  auto learnEncoding = [&](char32_t cp) {
    if (cp > 0xFFFF || bytes[cp] != kNoBytes) return;
    unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8), 0,
                           0};
    if (Convert(enc, reinterpret_cast<const char*>(in), 4, reinterpret_cast<char*>(out), sizeof out,
                written) != 0) {
      return;
    }
    if (written == 1) bytes[cp] = out[0];
    if (written == 2) bytes[cp] = static_cast<std::uint16_t>(out[0] << 8 | out[1]);
  };

  for (int b = 0; b < 256; ++b) {
    const char in = static_cast<char>(b);
    const int err = Convert(dec, &in, 1, reinterpret_cast<char*>(out), sizeof out, written);
    char32_t cp = 0;
    if (err == EINVAL) {
      kind[b] = ByteKind::kLead;
    } else if (err == 0 && OneCodePoint(out, written, cp) && cp <= 0xFFFF) {
      kind[b] = ByteKind::kSingle;
      single[b] = static_cast<char16_t>(cp);
    }
  }
  for (int lead = 0; lead < 256; ++lead) {
    if (kind[lead] != ByteKind::kLead) continue;
    for (int trail = 0; trail < 256; ++trail) {
      const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char32_t cp = 0;
      if (Convert(dec, in, 2, reinterpret_cast<char*>(out), sizeof out, written) == 0 &&
          OneCodePoint(out, written, cp) && cp != 0 && cp <= 0xFFFF) {
        pair[lead << 8 | trail] = static_cast<char16_t>(cp);
      }
    }
  }
  for (int b = 0; b < 256; ++b) {
    if (kind[b] == ByteKind::kSingle) learnEncoding(single[b]);
  }
  for (std::size_t i = 0; i < pair.size(); ++i) {
    if (pair[i] != 0) learnEncoding(pair[i]);
  }
  // Characters that input methods elsewhere give for marks that code page 932 holds in another
  // form: the wave dash 〜, minus −, em dash —, double bar ‖, ¢, £ and ¬ go to the code page's
  // own form of the mark. ¥ and ‾ are left out: they would become the ASCII \ and ~.
  for (char32_t cp : {0x301C, 0x2212, 0x2014, 0x2016, 0x00A2, 0x00A3, 0x00AC}) learnEncoding(cp);
}

const Tables& GetTables() {
  static const Tables tables;  // built once; C++ makes this initialisation thread-safe
  return tables;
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
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + length > s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = cp << 6 | (b & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return cp;
}

std::size_t AsciiRunEnd(std::string_view s, std::size_t i) {
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

std::uint16_t BytesOf(const Tables& t, char32_t cp) {
  return cp > 0xFFFF ? kNoBytes : t.bytes[cp];
}

}  // namespace

Decoded Decode(std::string_view bytes) {
  Decoded result{{}, true};
  result.text.reserve(bytes.size() + bytes.size() / 2);
  const Tables* t = nullptr;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {  // code page 932 keeps ASCII as it is, both ways
      const std::size_t end = AsciiRunEnd(bytes, i);
      result.text.append(bytes, i, end - i);
      i = end;
      continue;
    }
    if (t == nullptr) t = &GetTables();
    char32_t cp = 0;
    std::uint16_t code = b;
    std::size_t length = 1;
    if (t->kind[b] == ByteKind::kSingle) {
      cp = t->single[b];
    } else if (t->kind[b] == ByteKind::kLead && i + 1 < bytes.size()) {
      code = static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(bytes[i + 1]));
      cp = t->pair[code];
      if (cp != 0) length = 2;
    }
    if (cp == 0) {
      // Only the bad byte is replaced; the next one may start a character of its own.
      cp = kReplacement;
      result.roundTrips = false;
    } else if (t->bytes[cp] != code) {
      result.roundTrips = false;
    }
    AppendUtf8(result.text, cp);
    i += length;
  }
  return result;
}

std::string Encode(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const Tables* t = nullptr;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      const std::size_t end = AsciiRunEnd(utf8, i);
      out.append(utf8, i, end - i);
      i = end;
      continue;
    }
    if (t == nullptr) t = &GetTables();
    const std::uint16_t code = BytesOf(*t, NextCodePoint(utf8, i));
    if (code == kNoBytes) {
      out += '?';
    } else if (code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    } else {
      out += static_cast<char>(code);
    }
  }
  return out;
}

bool CanEncode(std::string_view utf8) {
  const Tables* t = nullptr;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    if (t == nullptr) t = &GetTables();
    if (BytesOf(*t, NextCodePoint(utf8, i)) == kNoBytes) return false;
  }
  return true;
}

}  // namespace mobstat::db::cp932
