#include "cli/cli_error.h"

#include "db/failure.h"

namespace mobstat::cli {

CliError::CliError(std::string why, std::string file, std::optional<int> line,
                   std::optional<int> number)
    : std::runtime_error(why),
      why_(std::move(why)),
      file_(std::move(file)),
      line_(line),
      number_(number) {}

std::string OnOneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::string CliError::oneLine() const {
  std::string out;
  if (!file_.empty()) {
    out.append(file_);
    if (line_) out.append(":").append(std::to_string(*line_));
    out.append(": ");
  }
  if (number_) out.append("エラー番号 ").append(std::to_string(*number_)).append(": ");
  out.append(why_);
  return OnOneLine(out);
}

std::string FailureDescription(int number) {
  switch (number) {
    case errnum::kOutOfMemory:
      return "メモリが足りません";
    case errnum::kBadFileName:
      return "ファイル名が正しくありません";
    case errnum::kFileNotFound:
      return "ファイルが見つかりません";
    case errnum::kDeviceIo:
      return "入出力エラーが発生しました";
    case errnum::kDiskFull:
      return "ディスクの空きが足りません";
    case errnum::kEndOfFileInRecord:
      return "レコードの途中でファイルが終わっています";
    case errnum::kPermissionDenied:
      return "書き込みまたは読み込みが許可されていません";
    case errnum::kPathFileAccess:
      return "ファイルとして読み書きできません（フォルダ・パイプ・装置など）";
    case errnum::kPathNotFound:
      return "フォルダが見つかりません";
    default:
      return "エラーが発生しました";
  }
}

}  // namespace mobstat::cli
