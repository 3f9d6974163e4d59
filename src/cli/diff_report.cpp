// diff's report: text for people, CSV and JSON for scripts.

#include "cli/diff.h"
#include "db/csv_field.h"
#include "db/json_writer.h"

namespace mobstat::cli {

namespace {

std::string WithMeaning(const std::string& value, const std::optional<std::string>& meaning) {
  const std::string shown = value.empty() ? "（空）" : value;
  return meaning ? shown + "（" + *meaning + "）" : shown;
}

void WriteText(const Differences& d, std::ostream& out) {
  for (const ChangedMonster& m : d.changed) {
    out << "変更 " << m.id << " " << m.name << "（ORIGINAL " << m.originalLine << " 行目、EDIT "
        << m.editLine << " 行目）: ";
    for (std::size_t i = 0; i < m.fields.size(); ++i) {
      const FieldDifference& f = m.fields[i];
      if (i > 0) out << "、";
      out << f.label << " " << WithMeaning(f.original, f.originalMeaning) << " → "
          << WithMeaning(f.edit, f.editMeaning);
    }
    out << "\n";
  }
  for (const UnpairedMonster& m : d.missing)
    out << "EDIT に無い " << m.id << " " << m.name << "（ORIGINAL " << m.line << " 行目）\n";
  for (const UnpairedMonster& m : d.extra)
    out << "ORIGINAL に無い " << m.id << " " << m.name << "（EDIT " << m.line << " 行目）\n";
  auto duplicates = [&out](const char* file, const std::vector<DuplicateLines>& list) {
    for (const DuplicateLines& dup : list) {
      out << "重複 " << file << " Mob ID " << dup.id << "（";
      for (std::size_t i = 0; i < dup.lines.size(); ++i) out << (i ? ", " : "") << dup.lines[i];
      out << " 行目、最初の行が対になります）\n";
    }
  };
  duplicates("ORIGINAL", d.originalDuplicates);
  duplicates("EDIT", d.editDuplicates);
  out << "まとめ: 変更 " << d.changed.size() << "、EDIT に無い " << d.missing.size()
      << "、ORIGINAL に無い " << d.extra.size() << "（ORIGINAL " << d.originalMonsters
      << " モンスター、EDIT " << d.editMonsters << " 行）\n";
}

void WriteCsv(const Differences& d, std::ostream& out) {
  // RFC 4180 ends every line with CR LF.
  out << "kind,id,name,column,label,original,edit\r\n";
  for (const ChangedMonster& m : d.changed) {
    for (const FieldDifference& f : m.fields) {
      out << "changed," << db::CsvField(m.id) << ',' << db::CsvField(m.name) << ',' << f.column
          << ',' << db::CsvField(f.label) << ',' << db::CsvField(f.original) << ','
          << db::CsvField(f.edit) << "\r\n";
    }
  }
  for (const UnpairedMonster& m : d.missing)
    out << "missing," << db::CsvField(m.id) << ',' << db::CsvField(m.name) << ",,,,\r\n";
  for (const UnpairedMonster& m : d.extra)
    out << "extra," << db::CsvField(m.id) << ',' << db::CsvField(m.name) << ",,,,\r\n";
}

void WriteUnpaired(db::JsonWriter& json, const char* name, const std::vector<UnpairedMonster>& list,
                   const char* lineKey) {
  json.key(name).beginArray();
  for (const UnpairedMonster& m : list) {
    json.beginObject();
    json.key("id").value(m.id);
    json.key("name").value(m.name);
    json.key(lineKey).value(m.line);
    json.endObject();
  }
  json.endArray();
}

void WriteDuplicates(db::JsonWriter& json, const char* name,
                     const std::vector<DuplicateLines>& list) {
  json.key(name).beginArray();
  for (const DuplicateLines& dup : list) {
    json.beginObject();
    json.key("id").value(dup.id);
    json.key("lines").beginArray();
    for (const int line : dup.lines) json.value(line);
    json.endArray();
    json.endObject();
  }
  json.endArray();
}

void WriteJson(const Differences& d, std::ostream& out) {
  db::JsonWriter json(out);
  json.beginObject();
  json.key("original").value(d.originalPath);
  json.key("edit").value(d.editPath);
  json.key("changed").beginArray();
  for (const ChangedMonster& m : d.changed) {
    json.beginObject();
    json.key("id").value(m.id);
    json.key("name").value(m.name);
    json.key("originalLine").value(m.originalLine);
    json.key("editLine").value(m.editLine);
    json.key("fields").beginArray();
    for (const FieldDifference& f : m.fields) {
      json.beginObject();
      json.key("column").value(f.column);
      json.key("label").value(f.label);
      json.key("original").value(f.original);
      json.key("edit").value(f.edit);
      json.key("originalMeaning").value(f.originalMeaning);
      json.key("editMeaning").value(f.editMeaning);
      json.endObject();
    }
    json.endArray();
    json.endObject();
  }
  json.endArray();
  WriteUnpaired(json, "missing", d.missing, "originalLine");
  WriteUnpaired(json, "extra", d.extra, "editLine");
  json.key("duplicates").beginObject();
  WriteDuplicates(json, "original", d.originalDuplicates);
  WriteDuplicates(json, "edit", d.editDuplicates);
  json.endObject();
  json.endObject().raw("\n");
}

}  // namespace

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
  return d.any() ? 1 : 0;
}

}  // namespace mobstat::cli
