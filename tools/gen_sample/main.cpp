// mobstat-gen-sample: writes invented monster databases for the sample data and the benchmarks.
//
//   mobstat-gen-sample [--count N] [--first-id ID] [--shuffle SEED] [--edit] [--all-differ] OUT
//
// Writes a header line and N monsters with Mob IDs from ID upward, in saved-line form. --edit
// writes an edit file of those monsters instead: some values changed, some monsters missing, a
// few not in the original, rows in a somewhat different order. --shuffle puts the monster rows
// in an order drawn from SEED. --all-differ (with --edit) writes every monster instead, each with
// every value but its Mob ID changed: the hardest edit file for a rewrite of all columns. The same
// arguments always give the same bytes.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/db_file.h"
#include "db/failure.h"
#include "db/monster_table.h"
#include "monsters.h"

namespace {

using mobstat::gen::MonsterRecord;
using mobstat::gen::Random;
using mobstat::gen::Record;

struct Options {
  int count = 320;
  int firstId = 1001;
  std::optional<std::uint64_t> shuffleSeed;
  bool edit = false;
  bool allDiffer = false;
  std::string out;
};

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--edit") {
      options.edit = true;
    } else if (arg == "--all-differ") {
      options.allDiffer = true;
    } else if (arg == "--count" && hasValue) {
      if (!ParseNumber(argv[++i], options.count) || options.count < 0) return std::nullopt;
    } else if (arg == "--first-id" && hasValue) {
      if (!ParseNumber(argv[++i], options.firstId) || options.firstId < 1) return std::nullopt;
    } else if (arg == "--shuffle" && hasValue) {
      std::uint64_t seed = 0;
      if (!ParseNumber(argv[++i], seed)) return std::nullopt;
      options.shuffleSeed = seed;
    } else if (!arg.starts_with("-") && options.out.empty()) {
      options.out = arg;
    } else {
      return std::nullopt;
    }
  }
  if (options.out.empty() || (options.allDiffer && !options.edit) ||
      options.firstId > 2'000'000'000 - options.count)
    return std::nullopt;
  return options;
}

void Shuffle(std::vector<Record>& records, std::uint64_t seed) {
  Random random(seed);
  for (std::size_t i = records.size(); i > 1; --i) {
    std::swap(records[i - 1], records[random.below(static_cast<int>(i))]);
  }
}

// The edit file's monsters: what a maintainer's copy of the original might look like.
std::vector<Record> EditRecords(const Options& o) {
  std::vector<Record> records;
  for (int id = o.firstId; id < o.firstId + o.count; ++id) {
    if (id % 13 == 6) continue;  // not yet added to the edit file
    Record r = MonsterRecord(id);
    if (id % 7 == 2) r[4] = std::to_string(std::stoll(r[4]) * 11 / 10 + 1);  // HP
    if (id % 11 == 5) {
      r[3] = std::to_string(std::stoi(r[3]) % 99 + 1);  // level
      r[6] = std::to_string(std::stoll(r[6]) + 7);      // EXP
    }
    if (id % 17 == 9) r[2] += "改";
    if (id % 19 == 1) r[24] = r[24] == "0" ? "1" : "0";  // mode
    records.push_back(r);
  }
  // A few monsters the original lacks, below its first Mob ID so their IDs stay short.
  const int extras = std::min(o.firstId - 1, 3 + o.count / 100);
  for (int k = 1; k <= extras; ++k) {
    const std::size_t at = records.size() * static_cast<std::size_t>(k) / (extras + 1);
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), MonsterRecord(o.firstId - k));
  }
  // Somewhat another order: every third run of eight rows reversed.
  for (std::size_t start = 0; start + 8 <= records.size(); start += 24) {
    std::reverse(records.begin() + static_cast<std::ptrdiff_t>(start),
                 records.begin() + static_cast<std::ptrdiff_t>(start + 8));
  }
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: mobstat-gen-sample [--count N] [--first-id ID] [--shuffle SEED] [--edit] "
                 "[--all-differ] OUT\n");
    return 2;
  }
  std::vector<Record> records;
  if (options->allDiffer) {
    for (int id = options->firstId; id < options->firstId + options->count; ++id) {
      records.push_back(mobstat::gen::DifferingRecord(id));
    }
  } else if (options->edit) {
    records = EditRecords(*options);
  } else {
    for (int id = options->firstId; id < options->firstId + options->count; ++id) {
      records.push_back(MonsterRecord(id));
    }
  }
  if (options->shuffleSeed) Shuffle(records, *options->shuffleSeed);

  mobstat::db::MonsterTable table;
  records.insert(records.begin(), mobstat::gen::HeaderRecord());
  for (const Record& r : records) {
    const int row = table.addRow();
    for (int column = 1; column <= mobstat::db::kColumnCount; ++column) {
      table.setValue(row, column, r[column - 1]);
    }
  }
  try {
    mobstat::db::WriteDatabaseFile(options->out, table);
  } catch (const mobstat::Failure& f) {
    std::fprintf(stderr, "mobstat-gen-sample: cannot write %s (error %d)\n", options->out.c_str(),
                 f.number());
    return 1;
  }
  return 0;
}
