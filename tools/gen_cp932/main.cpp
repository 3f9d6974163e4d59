// Writes the code page 932 tables that src/db/cp932.cpp compiles in, from the C library's iconv.
// Run on Linux with glibc; the program itself never asks iconv, so it behaves the same on every
// platform. Usage: mobstat-gen-cp932 OUTPUT (or standard output without one).

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kNone = 0;  // no non-ASCII character has the bytes 00

// Characters that input methods elsewhere give for marks that code page 932 holds in another
// form: the wave dash, minus, em dash, double bar, cent, pound and not sign go to the code page's
// own form of the mark. Yen and overline are left out: they would become the ASCII \ and ~.
constexpr char32_t kInputMethodMarks[] = {0x301C, 0x2212, 0x2014, 0x2016, 0x00A2, 0x00A3, 0x00AC};

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  ~Iconv() { iconv_close(cd_); }

  // Converts the whole input; returns 0, or errno's value when iconv stops.
  int convert(const std::string& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return errno;
    }
    out.assign(buffer, sizeof buffer - outLeft);
    return 0;
  }

 private:
  iconv_t cd_;
};

std::string Utf32(char32_t cp) {
  return {static_cast<char>(cp), static_cast<char>(cp >> 8), static_cast<char>(cp >> 16),
          static_cast<char>(cp >> 24)};
}

// The one BMP code point other than U+0000 that `bytes` decode to, or 0.
char16_t DecodeOne(Iconv& decoder, const std::string& bytes, int* error = nullptr) {
  std::string out;
  const int err = decoder.convert(bytes, out);
  if (error != nullptr) *error = err;
  if (err != 0 || out.size() != 4) return 0;
  const auto cp = static_cast<char32_t>(
      static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8 |
      static_cast<unsigned char>(out[2]) << 16 | static_cast<unsigned char>(out[3]) << 24);
  return cp <= 0xFFFF ? static_cast<char16_t>(cp) : 0;
}

struct Tables {
  std::array<char16_t, 128> single{};           // bytes 0x80..0xFF
  std::vector<int> leads;                       // the lead bytes, ascending
  std::vector<std::array<char16_t, 189>> pair;  // per lead, trail bytes 0x40..0xFC
  std::array<std::uint16_t, 65536> bytes{};     // per code point
};

constexpr int kTrailFirst = 0x40;
constexpr int kTrailLast = 0xFC;

Tables Build() {
  Iconv decoder("UTF-32LE", "CP932");
  Iconv encoder("CP932", "UTF-32LE");
  Tables t;
  t.bytes.fill(kNone);

  // Each character decoded gets its bytes from the encoder, not from the code it was decoded
  // from: for the duplicate codes that is how a value learns that it does not round-trip.
  auto learn = [&](char32_t cp) {
    if (t.bytes[cp] != kNone) return;
    std::string out;
    if (encoder.convert(Utf32(cp), out) != 0) return;
    if (out.size() == 1) t.bytes[cp] = static_cast<unsigned char>(out[0]);
    if (out.size() == 2) {
      t.bytes[cp] = static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                               static_cast<unsigned char>(out[1]));
    }
    if (t.bytes[cp] < 0x80) throw std::runtime_error("a character outside ASCII encodes to ASCII");
  };

  for (int b = 0x00; b <= 0x7F; ++b) {
    if (DecodeOne(decoder, std::string(1, static_cast<char>(b))) != b && b != 0) {
      throw std::runtime_error("code page 932 does not keep ASCII");
    }
  }
  for (int b = 0x80; b <= 0xFF; ++b) {
    int err = 0;
    const char16_t cp = DecodeOne(decoder, std::string(1, static_cast<char>(b)), &err);
    if (err == EINVAL) {
      t.leads.push_back(b);
    } else if (cp != 0) {
      if (cp < 0x80) throw std::runtime_error("a byte outside ASCII decodes to ASCII");
      t.single[b - 0x80] = cp;
    }
  }
  for (int lead : t.leads) {
    auto& row = t.pair.emplace_back();
    row.fill(0);
    for (int trail = 0; trail <= 0xFF; ++trail) {
      const char16_t cp = DecodeOne(decoder, {static_cast<char>(lead), static_cast<char>(trail)});
      if (cp == 0) continue;
      if (trail < kTrailFirst || trail > kTrailLast) {
        throw std::runtime_error("a trail byte outside 40..FC");
      }
      if (cp < 0x80) throw std::runtime_error("a pair decodes to ASCII");
      row[trail - kTrailFirst] = cp;
    }
  }
  for (char16_t cp : t.single) {
    if (cp != 0) learn(cp);
  }
  for (const auto& row : t.pair) {
    for (char16_t cp : row) {
      if (cp != 0) learn(cp);
    }
  }
  for (char32_t cp : kInputMethodMarks) learn(cp);
  return t;
}

std::string Hex(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// Writes values as a braced list, `perLine` to a line, indented by `indent` spaces.
template <typename Values>
void WriteList(std::ostream& out, const Values& values, int digits, int perLine, int indent) {
  out << "{\n";
  int n = 0;
  for (auto v : values) {
    out << (n % perLine == 0 ? std::string(indent + 2, ' ') : std::string(" "));
    out << Hex(static_cast<unsigned>(v), digits) << ',';
    if (++n % perLine == 0) out << '\n';
  }
  if (n % perLine != 0) out << '\n';
  out << std::string(indent, ' ') << '}';
}

void Write(std::ostream& out, const Tables& t) {
  std::array<std::uint8_t, 128> leadIndex{};
  leadIndex.fill(0xFF);
  for (std::size_t i = 0; i < t.leads.size(); ++i) {
    leadIndex[t.leads[i] - 0x80] = static_cast<std::uint8_t>(i);
  }

  // The encoding table in blocks of 256 code points; block 0 is empty and stands for every block
  // without a character.
  std::array<std::uint8_t, 256> blockOf{};
  std::vector<std::array<std::uint16_t, 256>> blocks(1);
  blocks[0].fill(kNone);
  for (int high = 0; high < 256; ++high) {
    std::array<std::uint16_t, 256> block{};
    bool any = false;
    for (int low = 0; low < 256; ++low) {
      block[low] = t.bytes[high << 8 | low];
      any = any || block[low] != kNone;
    }
    if (!any) continue;
    blockOf[high] = static_cast<std::uint8_t>(blocks.size());
    blocks.push_back(block);
  }
  if (blocks.size() > 255) throw std::runtime_error("too many encoding blocks");

  out << "// Generated by tools/gen_cp932 from the C library's iconv; do not edit.\n"
         "// Included by cp932.cpp only.\n"
         "// clang-format off\n\n";
  out << "constexpr int kLeadCount = " << t.leads.size() << ";\n";
  out << "constexpr unsigned kTrailFirst = " << Hex(kTrailFirst, 2) << ";\n";
  out << "constexpr unsigned kTrailCount = " << (kTrailLast - kTrailFirst + 1) << ";\n";
  out << "constexpr std::uint8_t kNotLead = 0xFF;\n";
  out << "constexpr int kEncodeBlockCount = " << blocks.size() << ";\n\n";

  out << "// Bytes 80..FF: the character of a single byte, or 0.\n";
  out << "constexpr char16_t kSingle[128] = ";
  WriteList(out, t.single, 4, 12, 0);
  out << ";\n\n// Bytes 80..FF: the row of a lead byte in kPair, or kNotLead.\n";
  out << "constexpr std::uint8_t kLeadIndex[128] = ";
  WriteList(out, leadIndex, 2, 16, 0);
  out << ";\n\n// Per lead byte, trail bytes from kTrailFirst on: the character, or 0.\n";
  out << "constexpr char16_t kPair[kLeadCount][kTrailCount] = {\n";
  for (std::size_t i = 0; i < t.pair.size(); ++i) {
    out << "  // " << Hex(static_cast<unsigned>(t.leads[i]), 2) << "\n  ";
    WriteList(out, t.pair[i], 4, 12, 2);
    out << ",\n";
  }
  out << "};\n\n// Per high byte of a code point: its block in kEncode (0: none of them "
         "encodes).\n";
  out << "constexpr std::uint8_t kEncodeBlock[256] = ";
  WriteList(out, blockOf, 2, 16, 0);
  out << ";\n\n// Per code point: one byte, or lead << 8 | trail, or 0 for none.\n";
  out << "constexpr std::uint16_t kEncode[kEncodeBlockCount][256] = {\n";
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    out << "  // block " << i << "\n  ";
    WriteList(out, blocks[i], 4, 12, 2);
    out << ",\n";
  }
  out << "};\n\n// clang-format on\n";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::ostringstream text;
    Write(text, Build());
    if (argc > 1) {
      std::ofstream file(argv[1], std::ios::binary);
      file << text.str();
      if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } else {
      std::cout << text.str();
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "mobstat-gen-cp932: " << e.what() << '\n';
    return 1;
  }
}
