// check's report: text for people, JSON for scripts.

#include <string_view>

#include "cli/check.h"
#include "db/json_writer.h"

namespace mobstat::cli {

namespace {

// A box text's lines, joined for one terminal line.
std::string OneLine(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += " / ";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void WriteText(const FileCheck& c, std::ostream& out) {
  out << c.path << ": " << c.records << " レコード";
  if (c.failure) {
    out << "、読み込み失敗（エラー番号 " << c.failure->number << "）";
  }
  if (c.problems.empty()) {
    out << (c.failure ? "" : "、問題なし") << "\n";
  } else {
    out << "、問題 " << c.problems.size() << " 件\n";
  }
  if (c.failure) {
    out << "  " << OneLine(c.failureMessage) << "\n";
    if (c.failure->line) {
      out << "  読み込みは " << *c.failure->line << " 行目、バイト位置 " << *c.failure->offset
          << " で止まりました";
      if (c.failure->recordLine)
        out << "（最後のレコードは " << *c.failure->recordLine << " 行目から）";
      out << "\n";
    }
  }
  for (const Problem& p : c.problems) {
    out << "  " << p.line << " 行目 [" << p.kind << "] " << p.text << "\n";
  }
}

void WriteJson(const FileCheck& c, db::JsonWriter& json) {
  json.beginObject();
  json.key("file").value(c.path);
  json.key("records").value(c.records);
  json.key("failure");
  if (c.failure) {
    json.beginObject();
    json.key("number").value(c.failure->number);
    json.key("message").value(c.failureMessage);
    json.key("line");
    if (c.failure->line) {
      json.value(*c.failure->line);
    } else {
      json.null();
    }
    json.key("offset");
    if (c.failure->offset) {
      json.value(*c.failure->offset);
    } else {
      json.null();
    }
    json.endObject();
  } else {
    json.null();
  }
  json.key("problems").beginArray();
  for (const Problem& p : c.problems) {
    json.beginObject();
    json.key("line").value(p.line);
    json.key("column").value(p.column);
    json.key("kind").value(p.kind);
    json.key("text").value(p.text);
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

}  // namespace

int ReportChecks(const std::vector<FileCheck>& checks, Format format, std::ostream& out) {
  int status = 0;
  for (const FileCheck& c : checks) {
    if (c.failure) {
      status = 2;
    } else if (!c.problems.empty() && status == 0) {
      status = 1;
    }
  }
  if (format == Format::Json) {
    db::JsonWriter json(out);
    json.beginObject().key("files").beginArray();
    for (const FileCheck& c : checks) WriteJson(c, json);
    json.endArray().endObject().raw("\n");
  } else {
    for (const FileCheck& c : checks) WriteText(c, out);
  }
  return status;
}

}  // namespace mobstat::cli
