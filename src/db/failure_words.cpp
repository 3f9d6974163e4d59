/*
 * Turns a failure's number and cause into the words the user reads, by a linear search through one
 * constant table. FailureDetailLines builds on that search and on LineWords to put together the up
 * to three lines a box adds. The views that the search hands out point at string literals, so they
 * stay valid for the whole run, while the detail lines are copies the caller owns.
 */
#include "db/failure_words.h"

#include <array>

namespace mobstat::db {

namespace {

struct Words {
  int number;
  Cause cause;
  std::string_view words;
};

// A number's first entry is its words by number; entries with a cause follow it.
constexpr std::array kWords{
    Words{errnum::kInvalidCall, Cause::kByNumber, "この操作は出来ません"},
    Words{errnum::kOverflow, Cause::kByNumber, "数値が大き過ぎます"},
    Words{errnum::kOutOfMemory, Cause::kByNumber, "メモリが足りません"},
    Words{errnum::kOutOfMemory, Cause::kFileTooLarge, "ファイルが大き過ぎます（16 MiB まで）"},
    Words{errnum::kOutOfRange, Cause::kByNumber, "行または位置が範囲外です"},
    Words{errnum::kTypeMismatch, Cause::kByNumber, "数値でなければならない値が数値ではありません"},
    Words{errnum::kNestingTooDeep, Cause::kByNumber, "処理の入れ子が深過ぎます"},
    Words{errnum::kBadFileName, Cause::kByNumber, "ファイル名が正しくありません"},
    Words{errnum::kFileNotFound, Cause::kByNumber, "ファイルが見つかりません"},
    Words{errnum::kDeviceIo, Cause::kByNumber, "装置の入出力エラーが発生しました"},
    Words{errnum::kDiskFull, Cause::kByNumber, "ディスクの空きが足りません"},
    Words{errnum::kEndOfFileInRecord, Cause::kByNumber, "レコードの途中でファイルが終わっています"},
    Words{errnum::kEndOfFileInRecord, Cause::kRecordEndsInsideLine,
          "レコードが行の途中で終わっています（項目が 29 個ではありません）"},
    Words{errnum::kPermissionDenied, Cause::kByNumber, "書き込みが許可されていません"},
    Words{errnum::kPermissionDenied, Cause::kReadNotPermitted, "読み込みが許可されていません"},
    Words{errnum::kPathFileAccess, Cause::kByNumber, "ファイルにアクセス出来ません"},
    Words{errnum::kPathFileAccess, Cause::kNotRegularFile,
          "通常のファイルではありません（フォルダ・パイプ・装置など）"},
    Words{errnum::kPathNotFound, Cause::kByNumber, "フォルダが見つかりません"},
    Words{errnum::kInvalidValue, Cause::kByNumber, "値が正しくありません"},
    Words{errnum::kDialogCancelled, Cause::kByNumber, "キャンセルされました"},
};

}  // namespace

// An exact match of number and cause wins at once; the number's kByNumber words are kept as the
// fallback. So 70 with kReadNotPermitted gets its own words, while 70 with kFileTooLarge, a pair
// the table lacks, gets the plain words for 70.
std::string_view FailureWords(int number, Cause cause) {
  std::string_view byNumber;
  for (const Words& entry : kWords) {
    if (entry.number != number) continue;
    if (entry.cause == cause) return entry.words;
    if (entry.cause == Cause::kByNumber) byNumber = entry.words;
  }
  return byNumber;
}

std::string LineWords(int line) {
  return std::to_string(line) + " 行目";
}

std::vector<std::string> FailureDetailLines(const Failure& failure, bool fileUnchanged) {
  std::vector<std::string> lines;
  // A number the table does not know adds no line here, not a blank one.
  if (const std::string_view words = FailureWords(failure); !words.empty())
    lines.emplace_back(words);
  // Lines count from 1, so a place still at its default 0 adds nothing.
  if (failure.place() && failure.place()->line > 0)
    lines.push_back(LineWords(failure.place()->line));
  if (fileUnchanged) lines.emplace_back(kFileUnchangedWords);
  return lines;
}

}  // namespace mobstat::db
