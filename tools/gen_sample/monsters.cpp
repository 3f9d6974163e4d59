/*
 * Builds rows of 29 strings for invented monsters, each derived from its Mob ID alone. A row
 * starts a fresh generator seeded from the ID, draws its name first and then its numbers from that
 * one stream. The order of draws is therefore part of the result: adding or moving one shifts the
 * values drawn after it, though rows of other IDs stay as they are. Name endings and the four code
 * columns are chosen by residues of the ID instead. The differing row is the ordinary row, altered
 * afterwards.
 */
#include "monsters.h"

#include <string_view>
#include <utility>

namespace mobstat::gen {
namespace {

struct Syllable {
  std::string_view kana;
  std::string_view roman;
};

// Name picks ソ by its index 14, and the table's size bounds a draw, so inserting an entry changes
// the generated names.
constexpr Syllable kSyllables[] = {
    {"ア", "A"},  {"イ", "I"},  {"ウ", "U"},  {"エ", "E"},  {"オ", "O"},   {"カ", "KA"},
    {"キ", "KI"}, {"ク", "KU"}, {"ケ", "KE"}, {"コ", "KO"}, {"サ", "SA"},  {"シ", "SHI"},
    {"ス", "SU"}, {"セ", "SE"}, {"ソ", "SO"}, {"タ", "TA"}, {"チ", "CHI"}, {"ツ", "TSU"},
    {"テ", "TE"}, {"ト", "TO"}, {"ナ", "NA"}, {"ニ", "NI"}, {"ヌ", "NU"},  {"ネ", "NE"},
    {"ノ", "NO"}, {"ハ", "HA"}, {"ヒ", "HI"}, {"フ", "FU"}, {"ヘ", "HE"},  {"ホ", "HO"},
    {"マ", "MA"}, {"ミ", "MI"}, {"ム", "MU"}, {"メ", "ME"}, {"モ", "MO"},  {"ヤ", "YA"},
    {"ユ", "YU"}, {"ヨ", "YO"}, {"ラ", "RA"}, {"リ", "RI"}, {"ル", "RU"},  {"レ", "RE"},
    {"ロ", "RO"}, {"ワ", "WA"}, {"ガ", "GA"}, {"ギ", "GI"}, {"グ", "GU"},  {"ゲ", "GE"},
    {"ゴ", "GO"}, {"ザ", "ZA"}, {"ジ", "JI"}, {"ズ", "ZU"}, {"ゼ", "ZE"},  {"ゾ", "ZO"},
    {"ダ", "DA"}, {"デ", "DE"}, {"ド", "DO"}, {"バ", "BA"}, {"ビ", "BI"},  {"ブ", "BU"},
    {"ベ", "BE"}, {"ボ", "BO"}, {"パ", "PA"}, {"ピ", "PI"}, {"プ", "PU"},  {"ペ", "PE"},
    {"ポ", "PO"},
};

// Endings that give a name a kanji word; 表 and 能, like ソ, end in the byte 0x5C.
constexpr Syllable kWords[] = {
    {"王", "_KING"},     {"兵", "_SOLDIER"},  {"獣", "_BEAST"}, {"鬼", "_OGRE"},
    {"姫", "_PRINCESS"}, {"騎士", "_KNIGHT"}, {"表", "_HYO"},   {"能", "_NOU"},
};

// Characters of the code page's extensions: circled digits, ㈱, 髙, 﨑.
constexpr Syllable kExtensions[] = {
    {"①", "_1"},   {"②", "_2"},     {"③", "_3"},     {"⑩", "_10"},
    {"㈱", "_CO"}, {"髙", "_TAKA"}, {"﨑", "_SAKI"},
};

constexpr std::string_view kQualifiers[] = {"長老", "子供", "亜種", "群れ"};

// The 32 values are distinct, and the index formulas rely on that count.
constexpr int kModes[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,  11, 13, 15, 16, 17, 19, 21,
                          23, 25, 27, 29, 32, 33, 35, 37, 39, 41, 43, 45, 47, 49, 51, 53};

// Element codes: the element in the ones, its level 1 to 4 in the tens.
int ElementCode(int k) {
  // The tens digit is twice the level: k = 10 gives 20 * 3 + 2 = 62. Each k from 0 to 39 has its
  // own code.
  return 20 * (1 + k % 4) + k / 4;
}

std::pair<std::string, std::string> Name(int id, Random& random) {
  std::string kana;
  std::string roman;
  const int length = 2 + random.below(3);
  for (int k = 0; k < length; ++k) {
    const Syllable& s = kSyllables[random.below(std::size(kSyllables))];
    kana += s.kana;
    roman += s.roman;
  }
  // Fixed residues put each special kind of name in every stretch of consecutive Mob IDs.
  const Syllable* ending = nullptr;
  // The first match wins: 1006 satisfies both id % 17 == 3 and id % 5 == 1, and gets ソ.
  if (id % 17 == 3) {
    ending = &kSyllables[14];  // ソ
  } else if (id % 17 == 8) {
    ending = &kWords[6];  // 表
  } else if (id % 17 == 13) {
    ending = &kWords[7];  // 能
  } else if (id % 19 == 5) {
    ending = &kExtensions[random.below(std::size(kExtensions))];
  } else if (id % 5 == 1) {
    // Draws from the first six words only; 表 and 能 come from their own residues above.
    ending = &kWords[random.below(6)];
  }
  if (ending != nullptr) {
    kana += ending->kana;
    roman += ending->roman;
  }
  // Independent of the ending, so a name can have both. The comma puts a separator character
  // inside the value itself.
  if (id % 23 == 4) {
    const int q = random.below(std::size(kQualifiers));
    kana += ",";
    kana += kQualifiers[q];
    roman += "_V" + std::to_string(q + 1);
  }
  return {kana, roman};
}

}  // namespace

// The unsigned arithmetic is meant to wrap modulo 2^64.
std::uint64_t Random::next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The order must match the indices MonsterRecord fills. A title too few would still compile and
// leave the last one empty.
Record HeaderRecord() {
  return {"ID",     "LinkName", "Name",   "LV",      "HP",     "SP",    "EXP",  "JEXP",
          "Range1", "ATK1",     "ATK2",   "DEF",     "MDEF",   "STR",   "AGI",  "VIT",
          "INT",    "DEX",      "LUK",    "Range2",  "Range3", "Scale", "Race", "Element",
          "Mode",   "Speed",    "aDelay", "aMotion", "dMotion"};
}

Record MonsterRecord(int id) {
  Random random(static_cast<std::uint64_t>(id) * 7919);
  auto [name, link] = Name(id, random);
  const int level = 1 + random.below(99);
  const int atkMin = level * 6 + random.below(40);
  const int target = random.below(12);
  auto n = [](long long v) { return std::to_string(v); };
  auto stat = [&] { return n(1 + random.below(level + 20)); };

  Record r;
  r[0] = n(id);
  r[1] = link;
  r[2] = name;
  r[3] = n(level);
  // At level 99 this reaches at most 9801 * 32 + 40 = 313672, well within int.
  r[4] = n(level * level * (3 + random.below(30)) + 40);
  r[5] = n(random.below(level * 10 + 1));
  r[6] = n(level * (10 + random.below(90)));
  r[7] = n(level * (8 + random.below(70)));
  // About one monster in four draws from 1 to 14, the others from 1 to 2.
  r[8] = n(1 + random.below(random.below(4) == 0 ? 14 : 2));
  r[9] = n(atkMin);
  // Adding to atkMin keeps this value from falling below the previous column.
  r[10] = n(atkMin + random.below(level * 4 + 10));
  r[11] = n(random.below(level / 2 + 10));
  r[12] = n(random.below(level / 2 + 10));
  for (int k = 13; k <= 18; ++k) r[k] = stat();
  r[19] = n(target);
  r[20] = n(target + random.below(8));
  // Residues of the Mob ID make every code appear within any 40 consecutive monsters.
  r[21] = n(id % 4);
  r[22] = n(id / 4 % 10);
  // 7 shares no factor with 40, so 40 consecutive IDs hit each index once; 1001 gives 7010 % 40 =
  // 10, code 62.
  r[23] = n(ElementCode((id * 7 + 3) % 40));
  r[24] = n(kModes[(id * 5 + 1) % 32]);
  r[25] = n(100 + 50 * random.below(7));
  r[26] = n(500 + 4 * random.below(500));
  r[27] = n(300 + 4 * random.below(300));
  r[28] = n(200 + 4 * random.below(150));
  return r;
}

Record DifferingRecord(int id) {
  Record r = MonsterRecord(id);
  // These four formulas must stay equal to those in MonsterRecord, or a code might come out
  // unchanged.
  const int size = id % 4;
  const int race = id / 4 % 10;
  const int element = (id * 7 + 3) % 40;
  const int mode = (id * 5 + 1) % 32;
  r[1] += "_X";
  r[2] += "改";
  // Adding 1 could make an invalid code, so columns 21 to 24 are overwritten below with the next
  // valid one, wrapping at the end: 1001 goes from element 62 to 82.
  for (int k = 3; k <= 28; ++k) r[k] = std::to_string(std::stoll(r[k]) + 1);
  r[21] = std::to_string((size + 1) % 4);
  r[22] = std::to_string((race + 1) % 10);
  r[23] = std::to_string(ElementCode((element + 1) % 40));
  r[24] = std::to_string(kModes[(mode + 1) % 32]);
  return r;
}

}  // namespace mobstat::gen
