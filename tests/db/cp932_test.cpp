// Code page 932 both ways, including the codes that decode to a character stored elsewhere.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "db/cp932.h"
#include "db/utf8.h"

namespace mobstat::db {
namespace {

TEST(Cp932Test, CharactersBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"abc\\~", "abc\\~"},
      {"\x87\x40", "①"},
      {"\x87\x8A", "㈱"},
      {"\xFB\xFC", "髙"},
      {"\x83\x5C\x95\x5C\x94\x5C", "ソ表能"},
      {"\xB1\xDF", "ｱﾟ"},
      {"\x81\x60", "～"},
      {"\xF0\x40", "\uE000"},
  };
  for (const auto& [bytes, text] : cases) {
    const cp932::Decoded d = cp932::Decode(bytes);
    EXPECT_EQ(d.text, text);
    EXPECT_TRUE(d.roundTrips) << text;
    EXPECT_EQ(cp932::Encode(text), bytes);
    EXPECT_TRUE(cp932::CanEncode(text));
  }
}

TEST(Cp932Test, DuplicateCodesDoNotRoundTrip) {
  const struct {
    const char* bytes;
    const char* text;
    const char* encoded;
  } cases[] = {
      {"\xED\x40", "纊", "\xFA\x5C"},  // NEC-selected IBM extension -> IBM extension
      {"\xEE\xF9", "￢", "\x81\xCA"},       {"\xFA\x54", "￢", "\x81\xCA"},
      {"\x87\x9A", "∵", "\x81\xE6"},                                        // NEC row 13 -> JIS
      {"\xFA\x5B", "∵", "\x81\xE6"},        {"\xFA\x4A", "Ⅰ", "\x87\x54"},  // IBM -> NEC row 13
      {"a\xED\x40z", "a纊z", "a\xFA\x5Cz"},
  };
  for (const auto& c : cases) {
    const cp932::Decoded d = cp932::Decode(c.bytes);
    EXPECT_EQ(d.text, c.text);
    EXPECT_FALSE(d.roundTrips) << c.text;
    EXPECT_EQ(cp932::Encode(d.text), c.encoded);
  }
}

TEST(Cp932Test, InvalidBytesBecomeReplacementOneByOne) {
  const std::pair<std::string, const char*> cases[] = {
      // Windows reads 80, A0 and FD..FF as U+0080 and private-use characters; here, as in
      // iconv, they are no characters, so an untouched value keeps them byte for byte.
      {"\x80", "\uFFFD"},
      {"\xA0\xFD\xFE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a\x82", "a\uFFFD"},               // lead byte at the end
      {"\x82 x", "\uFFFD x"},             // lead byte before a byte that is no trail byte
      {"\x85\x40\x82\xA0", "\uFFFD@あ"},  // unassigned pair: only the lead byte is lost
  };
  for (const auto& [bytes, text] : cases) {
    const cp932::Decoded d = cp932::Decode(bytes);
    EXPECT_EQ(d.text, text);
    EXPECT_FALSE(d.roundTrips);
  }
}

// A value is a view into the table's one buffer, so the bytes after its end belong to the next
// value: a view that ends inside a character is read to its own end only.
TEST(Cp932Test, AViewCutInsideACharacterEndsThere) {
  const std::string bytes = "a\x82\xA0";  // "aあ" in code page 932
  const cp932::Decoded d = cp932::Decode(std::string_view(bytes).substr(0, 2));
  EXPECT_EQ(d.text, "a\uFFFD");
  EXPECT_FALSE(d.roundTrips);

  const std::string utf8 = "a\xE3\x81\x82";  // "aあ" in UTF-8
  for (const std::size_t cut : {2, 3}) {
    SCOPED_TRACE(cut);
    const std::string_view view = std::string_view(utf8).substr(0, cut);
    EXPECT_EQ(Utf8SequenceLength(view, 1), 0u);
    EXPECT_EQ(cp932::Encode(view), "a" + std::string(cut - 1, '?'));
    EXPECT_FALSE(cp932::CanEncode(view));
  }
  EXPECT_EQ(Utf8SequenceLength(utf8, 1), 3u);
}

TEST(Cp932Test, EveryDoubleByteCodeIsConsistent) {
  int duplicates = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
      const cp932::Decoded d = cp932::Decode(bytes);
      if (d.text.find("\uFFFD") != std::string::npos) continue;
      const std::string encoded = cp932::Encode(d.text);
      ASSERT_EQ(d.roundTrips, encoded == bytes) << std::hex << lead << trail;
      ASSERT_EQ(cp932::Decode(encoded).text, d.text) << std::hex << lead << trail;
      ASSERT_TRUE(cp932::Decode(encoded).roundTrips) << std::hex << lead << trail;
      if (!d.roundTrips) ++duplicates;
      if (lead == 0xED || lead == 0xEE) {
        EXPECT_FALSE(d.roundTrips) << std::hex << lead << trail;
      }
    }
  }
  EXPECT_GT(duplicates, 350);
}

// Marks that input methods give in forms code page 932 has no code for: each is written as the
// code page's own form of the mark, which reads back as that form. Yen and overline are refused,
// since their look-alikes would be the ASCII backslash and tilde.
TEST(Cp932Test, InputMethodMarksTakeTheCodePagesForm) {
  const struct {
    const char* mark;
    const char* bytes;  // "?" for a mark refused
    const char* readBack;
  } cases[] = {
      {"〜", "\x81\x60", "～"},  // wave dash
      {"−", "\x81\x7C", "－"},   // minus sign
      {"—", "\x81\x5C", "―"},    // em dash
      {"‖", "\x81\x61", "∥"},    // double vertical line
      {"¢", "\x81\x91", "￠"},  {"£", "\x81\x92", "￡"}, {"¬", "\x81\xCA", "￢"},
      {"¥", "?", "?"},          {"‾", "?", "?"},
  };
  for (const auto& c : cases) {
    const bool refused = std::string(c.bytes) == "?";
    EXPECT_EQ(cp932::CanEncode(c.mark), !refused) << c.mark;
    EXPECT_EQ(cp932::Encode(std::string("a") + c.mark + "z"), std::string("a") + c.bytes + "z")
        << c.mark;
    const cp932::Decoded back = cp932::Decode(c.bytes);
    EXPECT_EQ(back.text, c.readBack) << c.mark;
    EXPECT_TRUE(back.roundTrips) << c.mark;
  }
}

TEST(Cp932Test, CharactersWithoutAFormBecomeQuestionMarks) {
  EXPECT_EQ(cp932::Encode("a€b😀"), "a?b?");
  EXPECT_FALSE(cp932::CanEncode("a€"));
  EXPECT_FALSE(cp932::CanEncode("\uFFFD"));
  EXPECT_EQ(cp932::Encode("\xC3"), "?");            // cut UTF-8
  EXPECT_EQ(cp932::Encode("\xED\xA0\x80"), "???");  // a surrogate: each byte is malformed
  EXPECT_FALSE(cp932::CanEncode("\xFF"));
  EXPECT_TRUE(cp932::CanEncode(""));
}

}  // namespace
}  // namespace mobstat::db
