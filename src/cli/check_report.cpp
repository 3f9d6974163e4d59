// check's report: text for people, JSON for scripts.

#include <string_view>

#include "cli/check.h"
#include "db/json_writer.h"

namespace mobstat::cli {

namespace {

// A box text's lines, joined for one terminal line.
std::string OneLine(std::string_view text) {
  // Only the pair \r\n is replaced; a lone \r or \n is copied as it stands.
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
  const std::optional<ReadFailure>& failure = c.file.failure;
  out << c.file.path << ": " << c.file.completeRows << " レコード";
  if (failure) out << "、読み込み失敗（エラー番号 " << failure->number << "）";
  if (c.problems.empty()) {
    // After a failed read the line makes no claim of being free of problems, as only the complete
    // records were checked.
    out << (failure ? "" : "、問題なし") << "\n";
  } else {
    out << "、問題 " << c.problems.size() << " 件\n";
  }
  if (failure) {
    out << "  " << OneLine(c.failureMessage) << "\n";
    if (failure->line) {
      out << "  " << *failure->line << " 行目から始まるレコードで、バイト位置 " << *failure->offset
          << " で読み込みが止まりました\n";
    }
  }
  for (const Problem& p : c.problems) {
    out << "  " << p.line << " 行目 [" << ProblemKindName(p.kind) << "] " << ProblemText(c, p)
        << "\n";
  }
}

// Writes one element of the array that the CheckReport constructor opened. The failure key is
// present for each file, null when the read succeeded, and the message keeps its line ends, unlike
// in the text form.
void WriteJson(const FileCheck& c, db::JsonWriter& json) {
  const std::optional<ReadFailure>& failure = c.file.failure;
  json.beginObject();
  json.key("file").value(c.file.path);
  json.key("records").value(c.file.completeRows);
  json.key("failure");
  if (failure) {
    json.beginObject();
    json.key("number").value(failure->number);
    json.key("message").value(c.failureMessage);
    json.key("line").value(failure->line);
    json.key("offset");
    if (failure->offset) {
      json.value(*failure->offset);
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
    json.key("kind").value(ProblemKindName(p.kind));
    json.key("text").value(ProblemText(c, p));
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

}  // namespace

struct CheckReport::Json {
  explicit Json(std::ostream& out) : writer(out) {}
  db::JsonWriter writer;
};

// In JSON the outer object and its array are opened here and closed only by finish, so a report
// left without finish is incomplete. The text form needs no opening.
CheckReport::CheckReport(Format format, std::ostream& out) : format_(format), out_(out) {
  if (format_ != Format::Json) return;
  json_ = std::make_unique<Json>(out);
  json_->writer.beginObject().key("files").beginArray();
}

// Defaulted here and not in the header because unique_ptr can delete Json only where that type is
// complete.
CheckReport::~CheckReport() = default;

// The status only rises: problems turn 0 into 1, a failure sets 2, and a later file with mere
// problems leaves the 2 standing.
void CheckReport::add(const FileCheck& check) {
  if (check.file.failure) {
    status_ = 2;
  } else if (!check.problems.empty() && status_ == 0) {
    status_ = 1;
  }
  if (json_) {
    WriteJson(check, json_->writer);
  } else {
    WriteText(check, out_);
  }
}

// To be called once, after the last add, since it closes the array that add writes into.
int CheckReport::finish() {
  if (json_) {
    json_->writer.endArray().endObject().raw("\n");
    json_->writer.flush();
  }
  return status_;
}

}  // namespace mobstat::cli
