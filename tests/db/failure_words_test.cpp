// The words of a failure follow its cause where one number has several, and a box's added lines
// come in their order: what went wrong, the line, what became of the file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/failure.h"
#include "db/failure_words.h"

namespace mobstat::db {
namespace {

TEST(FailureWordsTest, WordsFollowTheCause) {
  const struct {
    int number;
    Cause cause;
    const char* words;
  } cases[] = {
      {errnum::kOutOfMemory, Cause::kByNumber, "メモリが足りません"},
      {errnum::kOutOfMemory, Cause::kFileTooLarge, "ファイルが大き過ぎます（16 MiB まで）"},
      {errnum::kDiskFull, Cause::kByNumber, "ディスクの空きが足りません"},
      {errnum::kPathNotFound, Cause::kByNumber, "フォルダが見つかりません"},
      {errnum::kPermissionDenied, Cause::kByNumber, "書き込みが許可されていません"},
      {errnum::kPermissionDenied, Cause::kReadNotPermitted, "読み込みが許可されていません"},
      {errnum::kPathFileAccess, Cause::kNotRegularFile,
       "通常のファイルではありません（フォルダ・パイプ・装置など）"},
      {errnum::kEndOfFileInRecord, Cause::kByNumber, "レコードの途中でファイルが終わっています"},
      {errnum::kEndOfFileInRecord, Cause::kRecordEndsInsideLine,
       "レコードが行の途中で終わっています（項目が 29 個ではありません）"},
      // A cause that the number does not have falls back on the number's own words.
      {errnum::kDiskFull, Cause::kFileTooLarge, "ディスクの空きが足りません"},
      {12345, Cause::kByNumber, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.number));
    EXPECT_EQ(FailureWords(Failure(c.number, c.cause)), c.words);
  }
}

TEST(FailureWordsTest, DetailLinesInTheirOrder) {
  EXPECT_EQ(FailureDetailLines(Failure(errnum::kEndOfFileInRecord, Cause::kRecordEndsInsideLine,
                                       FilePlace{302, 9000})),
            (std::vector<std::string>{
                "レコードが行の途中で終わっています（項目が 29 個ではありません）", "302 行目"}));
  EXPECT_EQ(
      FailureDetailLines(Failure(errnum::kDiskFull), /*fileUnchanged=*/true),
      (std::vector<std::string>{"ディスクの空きが足りません", "ファイルは変更されていません"}));
  EXPECT_EQ(FailureDetailLines(Failure(12345)), std::vector<std::string>{});
}

}  // namespace
}  // namespace mobstat::db
