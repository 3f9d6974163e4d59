// The compiled-in code page 932 against glibc's iconv, code by code: what the table was made
// from, asked afresh, so that a table edited by hand or made from another iconv shows here.

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <set>
#include <string>

#include "db/cp932.h"

namespace mobstat::db {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The whole input converted, or false when iconv stops anywhere.
  bool convert(const std::string& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[64];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return false;
    }
    out.assign(buffer, sizeof buffer - outLeft);
    return true;
  }

 private:
  iconv_t cd_;
};

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

class Cp932IconvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!decoder_.ok() || !encoder_.ok()) GTEST_SKIP() << "iconv has no CP932 here";
  }
  // The UTF-8 text iconv decodes `bytes` to, or "" when it refuses them.
  std::string Decoded(const std::string& bytes) {
    std::string out;
    return decoder_.convert(bytes, out) ? out : std::string();
  }
  std::string Encoded(const std::string& utf8) {
    std::string out;
    return encoder_.convert(utf8, out) ? out : std::string();
  }

  Iconv decoder_{"UTF-8", "CP932"};
  Iconv encoder_{"CP932", "UTF-8"};
};

std::string Hex(const std::string& bytes) {
  std::string s;
  for (unsigned char b : bytes) {
    static const char digits[] = "0123456789ABCDEF";
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// Every single byte and every lead byte with every trail byte decode as iconv decodes them; a
// code round-trips exactly when iconv writes its character back to the same bytes. What iconv
// refuses, this decoder replaces byte by byte, keeping a trail byte that is a character itself.
TEST_F(Cp932IconvTest, EveryCodeDecodesAsIconvDoes) {
  int duplicates = 0;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const std::string one(1, static_cast<char>(lead));
    const std::string single = Decoded(one);
    if (!single.empty()) {
      const cp932::Decoded d = cp932::Decode(one);
      ASSERT_EQ(d.text, single) << Hex(one);
      ASSERT_EQ(d.roundTrips, Encoded(single) == one) << Hex(one);
      continue;
    }
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      const std::string two = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string expected = Decoded(two);
      const cp932::Decoded d = cp932::Decode(two);
      if (expected.empty()) {
        ASSERT_EQ(d.text, "\uFFFD" + cp932::Decode(two.substr(1)).text) << Hex(two);
        ASSERT_FALSE(d.roundTrips) << Hex(two);
        continue;
      }
      ASSERT_EQ(d.text, expected) << Hex(two);
      const std::string back = Encoded(expected);
      ASSERT_EQ(d.roundTrips, back == two) << Hex(two);
      ASSERT_EQ(cp932::Encode(d.text), back) << Hex(two);
      if (!d.roundTrips) ++duplicates;
    }
  }
  // Code page 932 holds 398 codes whose character it writes with other bytes: the NEC-selected
  // IBM extensions (rows ED, EE) and the marks in NEC row 13 and in the IBM extensions that JIS
  // or row 13 hold too.
  EXPECT_EQ(duplicates, 398);
}

// Every character of the Basic Multilingual Plane encodes to what iconv gives it, or to "?";
// those with a form are exactly those that some code decodes to, plus the marks input methods
// give (whose own code page 932 form decodes to a look-alike).
TEST_F(Cp932IconvTest, EveryCharacterEncodesAsIconvDoesOrNotAtAll) {
  std::set<std::string> decodable;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = -1; trail <= 0xFF; ++trail) {
      std::string bytes(1, static_cast<char>(lead));
      if (trail >= 0) bytes += static_cast<char>(trail);
      const std::string text = Decoded(bytes);
      if (!text.empty()) decodable.insert(text);
    }
  }
  const std::set<std::string> marks = {"〜", "−", "—", "‖", "¢", "£", "¬"};
  int encodable = 0;
  for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string text = Utf8(cp);
    const bool hasForm = decodable.count(text) != 0 || marks.count(text) != 0;
    ASSERT_EQ(cp932::CanEncode(text), hasForm) << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(cp932::Encode(text), hasForm ? Encoded(text) : "?")
        << std::hex << static_cast<unsigned>(cp);
    encodable += hasForm;
  }
  EXPECT_GT(encodable, 7000);
}

}  // namespace
}  // namespace mobstat::db
