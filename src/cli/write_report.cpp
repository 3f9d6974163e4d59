/*
 * Reports what the rewrite and add-missing commands changed, or would change in a dry run. Each of
 * the two writers takes a finished list and gives either one text line per monster or a single
 * JSON object. The JSON objects share the members that name the files, followed by the list.
 */
#include "cli/write_report.h"

#include "db/json_writer.h"

namespace mobstat::cli {

namespace {

// Adds to an object the caller has already opened, and leaves it open for the list that follows.
void WriteTargetMembers(db::JsonWriter& json, const WriteTarget& target) {
  json.key("original").value(target.original);
  json.key("edit").value(target.edit);
  json.key("output").value(target.output);
  json.key("written").boolean(target.written);
}

std::string Shown(const std::string& value) {
  return value.empty() ? "（空）" : value;
}

}  // namespace

void WriteRewriteReport(const WriteTarget& target, const std::vector<RewrittenRow>& changed,
                        Format format, std::ostream& out) {
  // Csv has no form of its own here and gets the text lines. With nothing changed they are no
  // lines at all, while JSON still gives an object with an empty list.
  if (format != Format::Json) {
    for (const RewrittenRow& row : changed) {
      // The wording is what tells a dry run from a real one in text; JSON has the "written" member
      // for that.
      out << (target.dryRun ? "書換予定 " : "書換 ") << row.id << " " << row.name << "（EDIT "
          << row.editLine << " 行目）: ";
      for (std::size_t i = 0; i < row.fields.size(); ++i) {
        const FieldChange& f = row.fields[i];
        // The separator comes before each field but the first, so two fields read "A 1 → 2、B 3 →
        // 4".
        out << (i ? "、" : "") << f.label << " " << Shown(f.before) << " → " << Shown(f.after);
      }
      out << "\n";
    }
    return;
  }
  db::JsonWriter json(out);
  json.beginObject();
  WriteTargetMembers(json, target);
  json.key("changed").beginArray();
  for (const RewrittenRow& row : changed) {
    json.beginObject();
    json.key("id").value(row.id);
    json.key("name").value(row.name);
    json.key("editLine").value(row.editLine);
    json.key("fields").beginArray();
    for (const FieldChange& f : row.fields) {
      json.beginObject();
      json.key("column").value(f.column);
      json.key("label").value(f.label);
      json.key("before").value(f.before);
      json.key("after").value(f.after);
      json.endObject();
    }
    json.endArray();
    json.endObject();
  }
  json.endArray();
  // The line end follows the closed object, outside the JSON value itself.
  json.endObject().raw("\n");
  json.flush();
}

void WriteAddReport(const WriteTarget& target, const std::vector<AddedMonster>& added,
                    Format format, std::ostream& out) {
  // The same split as in WriteRewriteReport, but the line numbers are ORIGINAL's, where the added
  // monsters come from.
  if (format != Format::Json) {
    for (const AddedMonster& m : added) {
      out << (target.dryRun ? "追加予定: " : "追加しました: ") << m.id << " " << m.name
          << "（ORIGINAL " << m.originalLine << " 行目）\n";
    }
    return;
  }
  db::JsonWriter json(out);
  json.beginObject();
  WriteTargetMembers(json, target);
  json.key("added").beginArray();
  for (const AddedMonster& m : added) {
    json.beginObject();
    json.key("id").value(m.id);
    json.key("name").value(m.name);
    json.key("originalLine").value(m.originalLine);
    json.endObject();
  }
  json.endArray();
  json.endObject().raw("\n");
  json.flush();
}

}  // namespace mobstat::cli
