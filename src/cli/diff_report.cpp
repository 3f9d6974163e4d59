// diff's report: text for people, CSV and JSON for scripts, each written as it is made.

#include <string_view>

#include "cli/coded_meaning.h"
#include "cli/diff.h"
#include "db/columns.h"
#include "db/csv_field.h"
#include "db/json_writer.h"

namespace mobstat::cli {

namespace {

// Text made in a block and handed to the stream when the block is full.
class Blocks {
 public:
  // The reserve goes 4096 bytes past the block because flushing is checked only after an append:
  // text at 65,000 bytes that gains 1,000 passes 65,536 without reallocating. A longer overshoot
  // merely makes the string grow.
  explicit Blocks(std::ostream& out) : out_(out) { text.reserve(kBlock + 4096); }
  ~Blocks() {
    try {
      // The writers flush before they return, so on the normal path the text is empty here and
      // nothing is written twice. Only a writer left early by an exception still has text to hand
      // over.
      flush();
    } catch (...) {
      // Unwinding already: the stream's failure is the command's error.
    }
  }
  Blocks(const Blocks&) = delete;
  Blocks& operator=(const Blocks&) = delete;
  // Called between whole records, not after every append, so a block can run past its limit by the
  // length of one record.
  void maybeFlush() {
    if (text.size() >= kBlock) flush();
  }
  void flush() {
    // Once the stream has failed the text is dropped instead of written, yet it is still cleared,
    // so a long report does not pile up in memory. The failure stays in the stream's state for the
    // caller to check.
    if (!text.empty() && out_) out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
  }
  std::string text;

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 16;
  std::ostream& out_;
};

void AppendNumber(std::string& out, int number) {
  out += std::to_string(number);
}

// An empty value gets a visible mark, since otherwise nothing would stand on that side of the
// arrow. The meaning follows in its own brackets: value 2 with meaning M becomes 2（M）, and an
// empty value with a meaning shows both brackets.
std::string WithMeaning(std::string_view value, const std::optional<std::string>& meaning) {
  std::string shown = value.empty() ? std::string("（空）") : std::string(value);
  return meaning ? shown + "（" + *meaning + "）" : shown;
}

// Returns a reference into the loaded file, which the differences only point to; the string views
// taken from it in the writers below last no longer than that file.
const db::MonsterTable& O(const Differences& d) {
  return d.original->table;
}
const db::MonsterTable& E(const Differences& d) {
  return d.edit->table;
}

void WriteText(const Differences& d, std::ostream& out) {
  Blocks b(out);
  // An alias of the block's own string. Flushing clears that string in place, so the reference
  // stays good across every maybeFlush.
  std::string& t = b.text;
  int changed = 0;
  int missing = 0;
  for (const int page : d.comparison.differingPages()) {
    const compare::PagePairing& pairing = d.comparison.page(page);
    // Row 1 of a table is the header, so page 1 is row 2. The EDIT row comes from the pairing
    // instead, because the same monster may stand elsewhere there.
    const int row = page + 1;
    // The differing pages hold the missing monsters as well as the changed ones. Two passes over
    // the same list keep the groups apart, and each pass skips what the other prints.
    if (!pairing.paired()) continue;
    ++changed;
    t.append("変更 ").append(O(d).value(row, db::colId)).append(" ");
    t.append(O(d).value(row, db::colName)).append("（ORIGINAL ");
    AppendNumber(t, d.original->lineOf(row));
    t.append(" 行目、EDIT ");
    AppendNumber(t, d.edit->lineOf(pairing.editRow));
    t.append(" 行目）: ");
    bool first = true;
    for (const int column : compare::ColumnsOf(pairing.differing)) {
      const std::string_view before = O(d).value(row, column);
      const std::string_view after = E(d).value(pairing.editRow, column);
      if (!first) t.append("、");
      first = false;
      t.append(d.labels[static_cast<std::size_t>(column)]).append(" ");
      // The meaning is looked up for each side separately, as the two values of one column can
      // stand for different things.
      t.append(WithMeaning(before, CodedMeaning(column, before))).append(" → ");
      t.append(WithMeaning(after, CodedMeaning(column, after)));
    }
    t.append("\n");
    b.maybeFlush();
  }
  for (const int page : d.comparison.differingPages()) {
    const int row = page + 1;
    if (d.comparison.page(page).paired()) continue;
    ++missing;
    t.append("EDIT に無い ").append(O(d).value(row, db::colId)).append(" ");
    t.append(O(d).value(row, db::colName)).append("（ORIGINAL ");
    AppendNumber(t, d.original->lineOf(row));
    t.append(" 行目）\n");
    b.maybeFlush();
  }
  for (const int row : d.extraRows) {
    t.append("ORIGINAL に無い ").append(E(d).value(row, db::colId)).append(" ");
    t.append(E(d).value(row, db::colName)).append("（EDIT ");
    AppendNumber(t, d.edit->lineOf(row));
    t.append(" 行目）\n");
    b.maybeFlush();
  }
  auto duplicates = [&](const char* name, const std::vector<compare::DuplicateId>& list,
                        const LoadedFile& file) {
    for (const compare::DuplicateId& dup : list) {
      t.append("重複 ").append(name).append(" Mob ID ").append(dup.id).append("（");
      for (std::size_t i = 0; i < dup.rows.size(); ++i) {
        if (i > 0) t.append(", ");
        AppendNumber(t, file.lineOf(dup.rows[i]));
      }
      t.append(" 行目、最初の行が対になります）\n");
      b.maybeFlush();
    }
  };
  duplicates("ORIGINAL", d.comparison.originalDuplicates(), *d.original);
  duplicates("EDIT", d.comparison.editDuplicates(), *d.edit);
  // The summary is written even when nothing differs, so the text report is never empty. EDIT's
  // count leaves out the header row, and the max turns the -1 of a table with no rows into 0.
  t.append("まとめ: 変更 " + std::to_string(changed) + "、EDIT に無い " + std::to_string(missing) +
           "、ORIGINAL に無い " + std::to_string(d.extraRows.size()) + "（ORIGINAL " +
           std::to_string(d.comparison.pageCount()) + " モンスター、EDIT " +
           std::to_string(std::max(0, E(d).rowCount() - 1)) + " 行）\n");
  b.flush();
}

// One CSV line: kind,id,name,column,label,original,edit,originalLine,editLine,originalMeaning,
// editMeaning, the fields that do not apply empty.
struct CsvLine {
  std::string_view kind{};
  std::string_view id{};
  std::string_view name{};
  int column = 0;  // 0: none
  std::string_view label{}, original{}, edit{};
  int originalLine = 0;  // 0: none
  int editLine = 0;
  std::optional<std::string> originalMeaning{}, editMeaning{};
};

void AppendCsv(std::string& t, const CsvLine& l) {
  // The kind goes out unquoted because the callers pass only fixed words with no comma or quote in
  // them.
  t.append(l.kind).append(",");
  db::AppendCsvField(t, l.id);
  t += ',';
  db::AppendCsvField(t, l.name);
  t += ',';
  // Ten commas are written whatever is set, so each line has eleven fields. A zero number or an
  // absent meaning leaves its field empty: a missing monster has four empty fields between its
  // name and its ORIGINAL line.
  if (l.column) AppendNumber(t, l.column);
  t += ',';
  db::AppendCsvField(t, l.label);
  t += ',';
  db::AppendCsvField(t, l.original);
  t += ',';
  db::AppendCsvField(t, l.edit);
  t += ',';
  if (l.originalLine) AppendNumber(t, l.originalLine);
  t += ',';
  if (l.editLine) AppendNumber(t, l.editLine);
  t += ',';
  if (l.originalMeaning) db::AppendCsvField(t, *l.originalMeaning);
  t += ',';
  if (l.editMeaning) db::AppendCsvField(t, *l.editMeaning);
  // RFC 4180 ends every line with CR LF.
  t += "\r\n";
}

void WriteCsv(const Differences& d, std::ostream& out) {
  Blocks b(out);
  b.text +=
      "kind,id,name,column,label,original,edit,originalLine,editLine,originalMeaning,"
      "editMeaning\r\n";
  for (const int page : d.comparison.differingPages()) {
    const compare::PagePairing& pairing = d.comparison.page(page);
    if (!pairing.paired()) continue;
    const int row = page + 1;
    // One line for each differing value, with the monster's id and name repeated: a monster that
    // differs in three columns gives three lines.
    for (const int column : compare::ColumnsOf(pairing.differing)) {
      const std::string_view before = O(d).value(row, column);
      const std::string_view after = E(d).value(pairing.editRow, column);
      AppendCsv(b.text, {"changed", O(d).value(row, db::colId), O(d).value(row, db::colName),
                         column, d.labels[static_cast<std::size_t>(column)], before, after,
                         d.original->lineOf(row), d.edit->lineOf(pairing.editRow),
                         CodedMeaning(column, before), CodedMeaning(column, after)});
    }
    b.maybeFlush();
  }
  for (const int page : d.comparison.differingPages()) {
    if (d.comparison.page(page).paired()) continue;
    const int row = page + 1;
    AppendCsv(b.text, {.kind = "missing",
                       .id = O(d).value(row, db::colId),
                       .name = O(d).value(row, db::colName),
                       .originalLine = d.original->lineOf(row)});
    b.maybeFlush();
  }
  for (const int row : d.extraRows) {
    AppendCsv(b.text, {.kind = "extra",
                       .id = E(d).value(row, db::colId),
                       .name = E(d).value(row, db::colName),
                       .editLine = d.edit->lineOf(row)});
    b.maybeFlush();
  }
  // A line for each later row of a Mob ID held more than once: the first row is the one that
  // pairs.
  for (const compare::DuplicateId& dup : d.comparison.originalDuplicates()) {
    // Rows 4, 9 and 12 of one Mob ID give two lines, for 9 and 12. In EDIT, a later row whose Mob
    // ID ORIGINAL lacks can appear both as extra and as a duplicate.
    for (std::size_t i = 1; i < dup.rows.size(); ++i) {
      AppendCsv(b.text, {.kind = "duplicate-original",
                         .id = O(d).value(dup.rows[i], db::colId),
                         .name = O(d).value(dup.rows[i], db::colName),
                         .originalLine = d.original->lineOf(dup.rows[i])});
    }
    b.maybeFlush();
  }
  for (const compare::DuplicateId& dup : d.comparison.editDuplicates()) {
    for (std::size_t i = 1; i < dup.rows.size(); ++i) {
      AppendCsv(b.text, {.kind = "duplicate-edit",
                         .id = E(d).value(dup.rows[i], db::colId),
                         .name = E(d).value(dup.rows[i], db::colName),
                         .editLine = d.edit->lineOf(dup.rows[i])});
    }
    b.maybeFlush();
  }
  b.flush();
}

void WriteJson(const Differences& d, std::ostream& out) {
  std::vector<std::string> fieldStart(db::kColumnCount + 1);
  for (int column = 1; column <= db::kColumnCount; ++column) {
    // Holds the object's text up to where the original value goes, comma and key included. The
    // label is quoted here once, so header text with quotes or backslashes still gives valid JSON.
    // Entry 0 stays unused, as columns count from 1.
    fieldStart[static_cast<std::size_t>(column)] =
        R"({"column":)" + std::to_string(column) + R"(,"label":)" +
        db::JsonQuote(d.labels[static_cast<std::size_t>(column)]) + R"(,"original":)";
  }
  db::JsonWriter json(out);
  json.beginObject();
  json.key("original").value(d.original->path);
  json.key("edit").value(d.edit->path);
  json.key("changed").beginArray();
  for (const int page : d.comparison.differingPages()) {
    const compare::PagePairing& pairing = d.comparison.page(page);
    if (!pairing.paired()) continue;
    const int row = page + 1;
    json.beginObject();
    json.key("id").value(O(d).value(row, db::colId));
    json.key("name").value(O(d).value(row, db::colName));
    json.key("originalLine").value(d.original->lineOf(row));
    json.key("editLine").value(d.edit->lineOf(pairing.editRow));
    json.key("fields").beginArray();
    for (int column = 1; column <= db::kColumnCount; ++column) {
      // The bit for a column is one below its number, the same numbering that Diff uses when it
      // fills the set of counted columns.
      if (!pairing.differing.test(static_cast<std::size_t>(column - 1))) continue;
      const std::string_view before = O(d).value(row, column);
      const std::string_view after = E(d).value(pairing.editRow, column);
      // Millions of fields in a large report: the members that are the same for a column are
      // made once.
      json.openObjectWith(fieldStart[static_cast<std::size_t>(column)]).value(before);
      json.key("edit").value(after);
      if (IsCodedColumn(column)) {
        json.key("originalMeaning").value(CodedMeaning(column, before));
        json.key("editMeaning").value(CodedMeaning(column, after));
        json.endObject();
      } else {
        // Other columns carry both meanings as null, so every field object has the same six
        // members. This text includes the closing brace, so endObject must not follow it; a member
        // added to the coded branch has to be added here too.
        json.closeObjectWith(R"(,"originalMeaning":null,"editMeaning":null})");
      }
    }
    json.endArray();
    json.endObject();
  }
  json.endArray();
  // The four groups are written even when empty, so a script can read each key without testing for
  // it.
  json.key("missing").beginArray();
  for (const int page : d.comparison.differingPages()) {
    if (d.comparison.page(page).paired()) continue;
    const int row = page + 1;
    json.beginObject();
    json.key("id").value(O(d).value(row, db::colId));
    json.key("name").value(O(d).value(row, db::colName));
    json.key("originalLine").value(d.original->lineOf(row));
    json.endObject();
  }
  json.endArray();
  json.key("extra").beginArray();
  for (const int row : d.extraRows) {
    json.beginObject();
    json.key("id").value(E(d).value(row, db::colId));
    json.key("name").value(E(d).value(row, db::colName));
    json.key("editLine").value(d.edit->lineOf(row));
    json.endObject();
  }
  json.endArray();
  json.key("duplicates").beginObject();
  WriteDuplicates(json, "original", d.comparison.originalDuplicates(), *d.original);
  WriteDuplicates(json, "edit", d.comparison.editDuplicates(), *d.edit);
  json.endObject();
  // The newline after the outermost object ends the report's last line; it stands outside the JSON
  // value.
  json.endObject().raw("\n");
  json.flush();
}

}  // namespace

void WriteDuplicates(db::JsonWriter& json, const char* name,
                     const std::vector<compare::DuplicateId>& list, const LoadedFile& file) {
  json.key(name).beginArray();
  for (const compare::DuplicateId& dup : list) {
    json.beginObject();
    json.key("id").value(dup.id);
    json.key("lines").beginArray();
    // Lists every row of the Mob ID, the first one too, as lines of the file and not as table
    // rows. The rows must therefore come from the same file that is passed in.
    for (const int row : dup.rows) json.value(file.lineOf(row));
    json.endArray();
    json.endObject();
  }
  json.endArray();
}

int ReportDifferences(const Differences& d, Format format, std::ostream& out) {
  switch (format) {
    case Format::Json:
      WriteJson(d, out);
      break;
    case Format::Csv:
      WriteCsv(d, out);
      break;
    case Format::Text:
      WriteText(d, out);
      break;
  }
  // The status depends on the differences alone, not on the format or on whether the stream took
  // the report. Two identical files that repeat a Mob ID still give 1, because duplicates count.
  return d.any() ? 1 : 0;
}

}  // namespace mobstat::cli
