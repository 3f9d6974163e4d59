/*
 * Wraps the file layer's staged replacement so that its failures reach the user as a CliError
 * naming the target, not the temporary file. The constructor writes the new content, flush() may
 * push it to disk early, and commit() puts it in place or refuses. WriteError picks the wording
 * for each of these steps. RequireSingleName is a separate check that callers make themselves;
 * nothing in the class calls it.
 */
#include "cli/staged_file.h"

#include "cli/cli_error.h"
#include "db/failure.h"

namespace mobstat::cli {

CliError WriteError(const Failure& failure, const std::string& file) {
  // Only a WriteFailure carries a cause and a place. Other failures, and the cause None, fall
  // through to the general description of their number.
  if (const auto* write = dynamic_cast<const db::WriteFailure*>(&failure)) {
    switch (write->cause()) {
      case db::WriteCause::FolderNotWritable:
        return CliError("フォルダ " + write->where() +
                            " に書き込めません（置き換えるファイルはこのフォルダに作ります）",
                        file, std::nullopt, failure.number());
      case db::WriteCause::LinkTargetFolderMissing:
        return CliError("リンクの指す先 " + write->where() + " のフォルダがありません", file,
                        std::nullopt, failure.number());
      case db::WriteCause::None:
        break;
    }
  }
  return CliError(FailureDescription(failure.number()), file, std::nullopt, failure.number());
}

void RequireSingleName(const std::string& file, bool breakLinks) {
  db::files::FileInfo info;
  // A target that cannot be looked up, such as one that does not exist yet, passes here; so does
  // one that is no regular file.
  if (breakLinks || db::files::InfoAt(file, info) != 0 || !info.regular || info.links <= 1) return;
  throw CliError(
      "他の名前（ハードリンク）があるため置き換えません。--break-links を付けると"
      "別のファイルとして保存します（他の名前は元の内容のまま）",
      file);
}

// A failure while the file is written destroys staged_ before the handler runs: its destructor
// takes the temporary file away.
StagedFile::StagedFile(const std::string& target, const std::string& bytes,
                       db::files::FileWriter& writer) try
    : target_(target), writer_(writer), staged_(target) {
  staged_.write(bytes, writer_);
} catch (const Failure& failure) {
  // Uses the parameter because target_ is already destroyed when a constructor's handler runs.
  throw WriteError(failure, target);
}

void StagedFile::closeUntilCommit() try {
  staged_.closeUntilCommit();
} catch (const Failure& failure) {
  throw WriteError(failure, target_);
}

void StagedFile::flush() {
  try {
    staged_.flush(writer_);
  } catch (const Failure& failure) {
    throw WriteError(failure, target_);
  }
}

void StagedFile::commit(const std::optional<db::files::FileStamp>& expected) {
  std::optional<db::ReplaceCheck> check;
  std::optional<db::TargetState> refused;
  if (expected) {
    // The callback notes why the target no longer matches and answers false, which keeps it from
    // being replaced. It refers to the local `refused`, so it must not be used after this call.
    check = db::ReplaceCheck{*expected, [&refused](db::TargetState state) {
                               refused = state;
                               return false;
                             }};
  }
  try {
    // True means replaced. Without `expected` a null check is passed, and the target is replaced
    // whatever its state.
    if (staged_.commit(writer_, check ? &*check : nullptr)) return;
  } catch (const Failure& failure) {
    throw WriteError(failure, target_);
  }
  throw CliError(refused == db::TargetState::Deleted
                     ? "読み込んだ後に削除されたため、保存し直しませんでした"
                     : "読み込んだ後に他のプログラムが変更したため、置き換えませんでした",
                 target_);
}

}  // namespace mobstat::cli
