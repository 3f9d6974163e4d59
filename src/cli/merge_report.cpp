// merge's report: text for people, CSV and JSON for scripts, each written as it is made.

#include <array>

#include "cli/column_list.h"
#include "cli/diff.h"
#include "cli/merge_command.h"
#include "db/columns.h"
#include "db/csv_field.h"
#include "db/json_writer.h"

namespace mobstat::cli {

namespace {

// Holds references only, so it must not outlive the WriteMergeReport call that fills it. `labels`
// is indexed by the 1-based column number: slot 0 stays empty, which is why it has one slot more
// than there are columns.
struct Context {
  const merge::Plan& plan;
  const MergeInputs& files;
  const MergeOutcome& outcome;
  std::array<std::string, db::kColumnCount + 1> labels;  // UPSTREAM's header labels
};

// A field of a taken or conflicting column, as reported.
struct Field {
  // 1-based, as the tables' value() takes it; also the index into Context::labels.
  int column;
  // None when the monster has no row in BASE, which is not the same as a BASE value that is empty.
  // Like the views below it owns no text, so a Field is good only while the tables it was read
  // from stay loaded.
  std::optional<std::string_view> base;
  std::string_view upstream;
  std::string_view edit;
  std::optional<std::string_view> result;  // none: a conflict left unresolved
  const char* resolved;                    // nullptr for a taken field and an unresolved one
};

// Calls `each(m, fields)` for every monster of the taken list (conflicts false) or of the
// conflicts, in plan order.
template <class Each>
void ForEachMonster(const Context& c, bool conflicts, Each each) {
  const db::MonsterTable& b = c.files.base.table;
  const db::MonsterTable& u = c.files.upstream.table;
  const db::MonsterTable& e = c.files.edit.table;
  // Runs on across monsters and is not reset for the next one: `choices` is one flat list for the
  // whole plan. With conflicts in columns 3 and 7 of the first monster and column 2 of the second,
  // they use choices[0], [1] and [2]. Changing the order of either loop would pair choices with
  // the wrong fields.
  std::size_t choice = 0;
  // One vector serves all monsters to save allocations, so `each` must not keep a reference to it
  // or its elements after returning.
  std::vector<Field> fields;
  for (const merge::MonsterMerge& m : c.plan.monsters) {
    const compare::ColumnSet& set = conflicts ? m.conflicts : m.taken;
    fields.clear();
    if (set.none()) continue;
    for (int column = 1; column <= db::kColumnCount; ++column) {
      // Columns count from 1 and bits from 0: column 5 is bit 4.
      if (!set.test(static_cast<std::size_t>(column - 1))) continue;
      Field f{
          column,       std::nullopt, u.value(m.upstreamRow, column), e.value(m.editRow, column),
          std::nullopt, nullptr};
      // Row 0 stands for no row in BASE; the table is not asked for it.
      if (m.baseRow != 0) f.base = b.value(m.baseRow, column);
      if (!conflicts) {
        // A taken field ends up with UPSTREAM's value by definition, so `resolved` stays null: no
        // side had to be chosen.
        f.result = f.upstream;
      } else if (!c.outcome.choices.empty()) {
        // The index moves on only here, once per conflict. With `choices` empty this branch is not
        // entered, and both `result` and `resolved` keep their empty state, which the writers show
        // as unresolved.
        const bool upstream = c.outcome.choices[choice++] == merge::Side::Upstream;
        f.result = upstream ? f.upstream : f.edit;
        f.resolved = upstream ? "upstream" : "edit";
      }
      fields.push_back(f);
    }
    if (!fields.empty()) each(m, fields);
  }
}

std::string_view IdOf(const db::MonsterTable& t, int row) {
  return t.value(row, db::colId);
}
std::string_view NameOf(const db::MonsterTable& t, int row) {
  return t.value(row, db::colName);
}

// Writes one object whose lists are present even when the plan has nothing for them, so a script
// can read each key without testing for it. Values must follow their key in the order of the
// calls.
void WriteJson(const Context& c, std::ostream& out) {
  const LoadedFile& base = c.files.base;
  const LoadedFile& upstream = c.files.upstream;
  const LoadedFile& edit = c.files.edit;
  std::array<std::string, db::kColumnCount + 1> fieldStart;
  for (int column = 1; column <= db::kColumnCount; ++column) {
    // The opening text of a field object, cut off right after the "base" key. Column 5 labelled HP
    // gives {"column":5,"label":"HP","base": and the value is still to come. The label comes from
    // a file's header, so it is quoted and escaped by JsonQuote.
    fieldStart[static_cast<std::size_t>(column)] =
        R"({"column":)" + std::to_string(column) + R"(,"label":)" +
        db::JsonQuote(c.labels[static_cast<std::size_t>(column)]) + R"(,"base":)";
  }
  db::JsonWriter json(out);
  json.beginObject();
  json.key("base").value(base.path);
  json.key("upstream").value(upstream.path);
  json.key("edit").value(edit.path);
  json.key("output").value(c.outcome.output);
  json.key("written").boolean(c.outcome.written);
  // Taken fields first, then conflicts; the CSV and text writers keep the same order.
  for (const bool conflicts : {false, true}) {
    json.key(conflicts ? "conflicts" : "taken").beginArray();
    ForEachMonster(c, conflicts, [&](const merge::MonsterMerge& m, const std::vector<Field>& fs) {
      json.beginObject();
      json.key("id").value(IdOf(upstream.table, m.upstreamRow));
      json.key("name").value(NameOf(upstream.table, m.upstreamRow));
      // null for a monster without a BASE row, so that lineOf is not called with row 0.
      json.key("baseLine")
          .value(m.baseRow ? std::optional<int>(base.lineOf(m.baseRow)) : std::nullopt);
      json.key("upstreamLine").value(upstream.lineOf(m.upstreamRow));
      json.key("editLine").value(edit.lineOf(m.editRow));
      json.key("fields").beginArray();
      for (const Field& f : fs) {
        // Hundreds of thousands of fields in a large report: the members that are the same for
        // a column are made once.
        json.openObjectWith(fieldStart[static_cast<std::size_t>(f.column)]);
        // The prefix ended in the "base" key, so exactly one value, a string or null, has to be
        // written before the next key.
        if (f.base)
          json.value(*f.base);
        else
          json.null();
        json.key("upstream").value(f.upstream);
        json.key("edit").value(f.edit);
        json.key("result");
        // null means the conflict is unresolved; an empty string means the chosen value is itself
        // empty.
        if (f.result)
          json.value(*f.result);
        else
          json.null();
        // Null is tested first because a string_view cannot be made from a null pointer. The
        // comparison goes through string_view to compare characters, not the addresses of two
        // literals.
        json.closeObjectWith(!f.resolved ? R"(,"resolved":null})"
                             : f.resolved == std::string_view("upstream")
                                 ? R"(,"resolved":"upstream"})"
                                 : R"(,"resolved":"edit"})");
      }
      json.endArray();
      json.endObject();
    });
    json.endArray();
  }
  json.key("added").beginArray();
  for (const int row : c.plan.added) {
    json.beginObject();
    json.key("id").value(IdOf(upstream.table, row));
    json.key("name").value(NameOf(upstream.table, row));
    json.key("upstreamLine").value(upstream.lineOf(row));
    json.endObject();
  }
  json.endArray();
  json.key("removedInEdit").beginArray();
  for (const merge::RemovedInEdit& r : c.plan.removedInEdit) {
    json.beginObject();
    // EDIT has no row for this monster any more, so its id and name are read from UPSTREAM.
    json.key("id").value(IdOf(upstream.table, r.upstreamRow));
    json.key("name").value(NameOf(upstream.table, r.upstreamRow));
    json.key("baseLine").value(base.lineOf(r.baseRow));
    json.endObject();
  }
  json.endArray();
  json.key("removedUpstream").beginArray();
  for (const merge::RemovedUpstream& r : c.plan.removedUpstream) {
    json.beginObject();
    // The reverse case: UPSTREAM has dropped the monster, so EDIT supplies the id and name.
    json.key("id").value(IdOf(edit.table, r.editRow));
    json.key("name").value(NameOf(edit.table, r.editRow));
    json.key("editLine").value(edit.lineOf(r.editRow));
    // One decision for the whole merge, so the value is the same for every monster in this list.
    json.key("kept").boolean(!c.outcome.dropRemovedUpstream);
    json.endObject();
  }
  json.endArray();
  json.key("duplicates").beginObject();
  WriteDuplicates(json, "base", c.plan.baseDuplicates, base);
  WriteDuplicates(json, "upstream", c.plan.upstreamDuplicates, upstream);
  WriteDuplicates(json, "edit", c.plan.editDuplicates, edit);
  json.endObject();
  json.endObject().raw("\n");
  json.flush();
}

// Text made in blocks and handed to the stream when a block is full.
class Lines {
 public:
  // CSV lines end in CR LF, as RFC 4180 asks; text lines in LF.
  Lines(std::ostream& out, const char* lineEnd = "\n") : out_(out), lineEnd_(lineEnd) {}
  // Writes the last block, which is usually smaller than the limit: WriteCsv and WriteText do not
  // call flush() themselves and rely on this at the end of their scope.
  ~Lines() {
    try {
      flush();
    } catch (...) {
      // Unwinding already: the stream's failure is the command's error.
    }
  }
  // A copy would hold the same pending text, and both destructors would write it.
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;
  // Gives the live buffer. flush() clears the string but does not replace it, so a writer can take
  // this reference once and append through it for the whole report.
  std::string& text() { return text_; }
  void endLine() {
    text_ += lineEnd_;
    // Tested only at a line's end, so a block holds whole lines and may pass 65536 bytes by the
    // length of the last one.
    if (text_.size() >= (std::size_t{1} << 16)) flush();
  }
  void flush() {
    // Once the stream has failed the text is dropped instead of written, so memory does not grow
    // while the rest of the report is made. The stream keeps its failed state for the caller to
    // find.
    if (!text_.empty() && out_)
      out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  std::ostream& out_;
  // The pointer is kept, not the characters: pass a literal or something that outlives the object.
  const char* lineEnd_;
  std::string text_;
};

// Flattens the plan into rows of ten columns. A monster with three taken fields gives three rows
// that repeat its id and name. Duplicate ids have no row here; the JSON and text reports list
// them.
void WriteCsv(const Context& c, std::ostream& out) {
  Lines lines(out, "\r\n");
  std::string& t = lines.text();
  t = "kind,id,name,column,label,base,upstream,edit,result,resolved";
  lines.endLine();
  // Appends one row. `f` is null for the kinds that concern a whole monster and not a field.
  const auto line = [&](std::string_view kind, std::string_view id, std::string_view name,
                        const Field* f) {
    t.append(kind).append(",");
    db::AppendCsvField(t, id);
    t += ',';
    db::AppendCsvField(t, name);
    t += ',';
    if (f) {
      t.append(std::to_string(f->column)).append(",");
      db::AppendCsvField(t, c.labels[static_cast<std::size_t>(f->column)]);
      t += ',';
      // Without a BASE row nothing is put between the commas, but the commas still have to be
      // written to keep the later columns in place.
      if (f->base) db::AppendCsvField(t, *f->base);
      t += ',';
      db::AppendCsvField(t, f->upstream);
      t += ',';
      db::AppendCsvField(t, f->edit);
      t += ',';
      if (f->result) db::AppendCsvField(t, *f->result);
      t += ',';
      // One of two fixed words, so it needs no quoting.
      if (f->resolved) t.append(f->resolved);
    } else {
      // Three commas are already written after kind, id and name; these six make nine, the number
      // that separates ten columns. Adding a column to the header means adding a comma here.
      t.append(",,,,,,");
    }
    lines.endLine();
  };
  const db::MonsterTable& u = c.files.upstream.table;
  const db::MonsterTable& e = c.files.edit.table;
  for (const bool conflicts : {false, true}) {
    ForEachMonster(c, conflicts, [&](const merge::MonsterMerge& m, const std::vector<Field>& fs) {
      for (const Field& f : fs)
        line(conflicts ? "conflicts" : "taken", IdOf(u, m.upstreamRow), NameOf(u, m.upstreamRow),
             &f);
    });
  }
  for (const int row : c.plan.added) line("added", IdOf(u, row), NameOf(u, row), nullptr);
  for (const merge::RemovedInEdit& r : c.plan.removedInEdit)
    line("removedInEdit", IdOf(u, r.upstreamRow), NameOf(u, r.upstreamRow), nullptr);
  for (const merge::RemovedUpstream& r : c.plan.removedUpstream)
    line("removedUpstream", IdOf(e, r.editRow), NameOf(e, r.editRow), nullptr);
}

// Makes an empty value visible, as it would otherwise leave a gap beside the arrow or slash in a
// text line.
std::string Shown(std::string_view value) {
  return value.empty() ? std::string("（空）") : std::string(value);
}

// Writes one line per monster, with its fields joined by "、", where the CSV has one row per field.
void WriteText(const Context& c, std::ostream& out) {
  Lines lines(out);
  std::string& t = lines.text();
  const LoadedFile& upstream = c.files.upstream;
  const LoadedFile& edit = c.files.edit;
  for (const bool conflicts : {false, true}) {
    ForEachMonster(c, conflicts, [&](const merge::MonsterMerge& m, const std::vector<Field>& fs) {
      t.append(conflicts ? "競合 " : "取込 ").append(IdOf(upstream.table, m.upstreamRow));
      t.append(" ").append(NameOf(upstream.table, m.upstreamRow)).append("（EDIT ");
      t.append(std::to_string(edit.lineOf(m.editRow))).append(" 行目）: ");
      for (std::size_t i = 0; i < fs.size(); ++i) {
        const Field& f = fs[i];
        if (i > 0) t.append("、");
        t.append(c.labels[static_cast<std::size_t>(f.column)]).append(" ");
        // A taken field needs only what EDIT had and what replaces it. A conflict, below, shows
        // all three sides, since each differs in what the reader has to weigh.
        if (!conflicts) {
          t.append(Shown(f.edit)).append(" → ").append(Shown(f.upstream));
          continue;
        }
        // A missing BASE row reads "（無し）" and an empty BASE value "（空）", keeping the two cases
        // apart.
        t.append("旧 ").append(f.base ? Shown(*f.base) : std::string("（無し）"));
        t.append(" / UPSTREAM ").append(Shown(f.upstream)).append(" / EDIT ").append(Shown(f.edit));
        if (f.result)
          t.append(" → ")
              .append(Shown(*f.result))
              .append(f.resolved == std::string_view("upstream") ? "（UPSTREAM）" : "（EDIT）");
        else
          t.append(" → 未解決");
      }
      lines.endLine();
    });
  }
  for (const int row : c.plan.added) {
    t.append("追加 ").append(IdOf(upstream.table, row)).append(" ");
    t.append(NameOf(upstream.table, row)).append("（UPSTREAM ");
    t.append(std::to_string(upstream.lineOf(row))).append(" 行目）");
    lines.endLine();
  }
  for (const merge::RemovedInEdit& r : c.plan.removedInEdit) {
    t.append("EDIT で削除済み ").append(IdOf(upstream.table, r.upstreamRow)).append(" ");
    t.append(NameOf(upstream.table, r.upstreamRow)).append("（取り込みません）");
    lines.endLine();
  }
  for (const merge::RemovedUpstream& r : c.plan.removedUpstream) {
    t.append("UPSTREAM で削除 ").append(IdOf(edit.table, r.editRow)).append(" ");
    t.append(NameOf(edit.table, r.editRow)).append("（EDIT ");
    t.append(std::to_string(edit.lineOf(r.editRow)));
    t.append(c.outcome.dropRemovedUpstream ? " 行目、削除します）" : " 行目、残します）");
    lines.endLine();
  }
  // One line per repeated id with the file line of each of its rows, for example "12, 40". The
  // table rows are turned into line numbers by lineOf of the same file, so list and file must
  // belong together.
  const auto duplicates = [&](const char* name, const std::vector<compare::DuplicateId>& list,
                              const LoadedFile& file) {
    for (const compare::DuplicateId& dup : list) {
      t.append("重複 ").append(name).append(" Mob ID ").append(dup.id).append("（");
      for (std::size_t i = 0; i < dup.rows.size(); ++i) {
        if (i > 0) t.append(", ");
        t.append(std::to_string(file.lineOf(dup.rows[i])));
      }
      t.append(" 行目、最初の行が対になります）");
      lines.endLine();
    }
  };
  duplicates("BASE", c.plan.baseDuplicates, c.files.base);
  duplicates("UPSTREAM", c.plan.upstreamDuplicates, upstream);
  duplicates("EDIT", c.plan.editDuplicates, edit);
}

}  // namespace

void WriteMergeReport(const merge::Plan& plan, const MergeInputs& files,
                      const MergeOutcome& outcome, Format format, std::ostream& out) {
  Context c{plan, files, outcome, {}};
  // Filled before any writer runs, as all three read labels. They are taken from UPSTREAM's header
  // even for values that come from BASE or EDIT.
  for (int column = 1; column <= db::kColumnCount; ++column)
    c.labels[static_cast<std::size_t>(column)] = HeaderLabel(files.upstream.table, column);
  switch (format) {
    case Format::Json:
      WriteJson(c, out);
      break;
    case Format::Csv:
      WriteCsv(c, out);
      break;
    case Format::Text:
      WriteText(c, out);
      break;
  }
}

}  // namespace mobstat::cli
