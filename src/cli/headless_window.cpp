#include "cli/headless_window.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "app/startup.h"
#include "cli/cli_error.h"
#include "db/columns.h"
#include "db/file_layer.h"
#include "db/numbers.h"
#include "ui/user_actions.h"

namespace mobstat::cli {

namespace {

constexpr const char* kNoTitle = "";

// A box's text on one line, and the failure number it names ("エラー番号 N").
std::string OneLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += " / ";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<int> NumberInBox(const std::string& text) {
  const std::string marker = "エラー番号 ";
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return std::nullopt;
  return db::ReadWholeNumber(text.substr(at + marker.size()));
}

void Require(ui::ActionResult result, const char* what) {
  // The steps only use what the window has enabled at that point; anything else is a fault of
  // ours, not of the user's files.
  if (result != ui::ActionResult::Done)
    throw std::logic_error(std::string("the window refused ") + what);
}

// A new folder only this user may enter, under the system's temporary folder.
std::string MakePrivateFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root = fs::temp_directory_path(ec);
  if (ec) throw CliError("一時フォルダが見つかりません");
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = root / ("quarn-mobstat-cli-" + std::to_string(db::files::ProcessId()) +
                                    "-" + std::to_string(random()));
    if (!fs::create_directory(folder, ec)) {
      if (ec) break;
      continue;  // there already
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (!ec) return folder.string();
    break;
  }
  throw CliError("作業用の一時フォルダを作れません", root.string());
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
  db::files::Fd fd;
  if (db::files::OpenForAppending(path, true, fd) != 0) return false;
  std::size_t written = 0;
  const int failed = db::files::SystemWriter().write(fd.get(), bytes, written);
  return fd.close() == 0 && failed == 0;
}

// Why the window showed a box that the step does not show on success, in words: the failure
// number's where the box names one, else the box's own text.
CliError BoxError(const ui::MessageRequest& box, const std::string& file) {
  const std::optional<int> number = NumberInBox(box.text);
  if (number) return CliError(FailureDescription(*number), file, std::nullopt, number);
  if (box.buttons == ui::Buttons::YesNo) {
    return CliError("ウィンドウが「" + box.title.value_or(ui::kApplicationTitle) +
                        "」を尋ねました。何も保存しませんでした",
                    file);
  }
  return CliError(OneLine(box.text), file);
}

}  // namespace

HeadlessWindow::HeadlessWindow(const std::string& originalPath, const std::string* originalBytes)
    : folder_(MakePrivateFolder()), originalPath_(originalPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path link = fs::path(folder_) / "mob_stat_db.txt";
  if (originalBytes) {
    if (!WriteNewFile(link.string(), *originalBytes))
      ec = std::make_error_code(std::errc::io_error);
  } else {
    const fs::path target = fs::absolute(originalPath, ec);
    // A link where the system allows one, else a copy: the window reads the file once at start.
    if (!ec) fs::create_symlink(target, link, ec);
    if (ec) {
      ec.clear();
      fs::copy_file(originalPath, link, ec);
    }
  }
  if (ec) {
    fs::remove_all(folder_, ec);
    throw CliError("ORIGINAL を作業用の一時フォルダに置けません", originalPath);
  }
  window_ = app::StartMainWindow(host_, folder_);
  expectBoxes({}, originalPath_);
}

HeadlessWindow::~HeadlessWindow() {
  host_.listener = nullptr;
  window_.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void HeadlessWindow::expectBoxes(const std::vector<std::string>& titles, const std::string& file) {
  std::size_t next = 0;
  for (const ui::HostEvent& event : host_.events()) {
    if (const auto* box = std::get_if<ui::MessageShown>(&event)) {
      const std::string title = box->request.title.value_or(kNoTitle);
      if (next < titles.size() && title == titles[next]) {
        ++next;
        continue;
      }
      // The box's text goes with the events: take it first.
      CliError error = BoxError(box->request, file);
      host_.clearEvents();
      throw error;
    }
  }
  host_.clearEvents();
  if (!window_->isOpen()) throw CliError("ウィンドウが閉じました", file);
  if (next != titles.size()) throw std::logic_error("the window did not ask what it should");
}

void HeadlessWindow::openEdit(const std::string& path, const std::string& shownAs) {
  editName_ = shownAs.empty() ? path : shownAs;
  host_.queueFile(path);
  Require(ui::Click(*window_, *window_->munFileOpen), "the open command");
  expectBoxes({"重要"}, editName_);
}

void HeadlessWindow::selectPasteColumns(const std::vector<int>& columns) {
  Require(ui::Click(*window_, *window_->mnuChackCls), "unchecking the paste items");
  for (int item = 1; item <= db::kColumnCount; ++item) {
    for (const int column : columns) {
      if (db::ColumnOfPasteItem(item) == column)
        Require(ui::Click(*window_, *window_->mnuKakikae[static_cast<std::size_t>(item)]),
                "a paste item");
    }
  }
  expectBoxes({}, originalPath_);
}

void HeadlessWindow::rewriteAllRows() {
  host_.queueAnswer(ui::Answer::Yes);
  Require(ui::Click(*window_, *window_->mnuAllConp), "the rewrite");
  expectBoxes({"確認。ファイルへ保存はしないので保存は手動で行って下さい"}, editName_);
}

bool HeadlessWindow::canSave() const {
  return window_->MunFileSave->enabled();
}

bool HeadlessWindow::save() {
  if (ui::Click(*window_, *window_->MunFileSave) != ui::ActionResult::Done) return false;
  expectBoxes({}, editName_);
  return true;
}

void HeadlessWindow::saveAs(const std::string& path) {
  host_.queueFile(path);
  Require(ui::Click(*window_, *window_->mnuFileSaveAsItem), "save as");
  expectBoxes({}, path);
}

void HeadlessWindow::showPage(int page) {
  Require(ui::ReplaceText(*window_, *window_->Text0, db::DecimalText(page)), "the page box");
  expectBoxes({}, originalPath_);
  if (window_->Text0->text() != db::DecimalText(page))
    throw std::logic_error("the window did not show the page");
}

bool HeadlessWindow::addOnPage(int page, std::optional<int> pairedPage) {
  showPage(page);
  if (!window_->Command1->enabled() && pairedPage) {
    showPage(*pairedPage);
    showPage(page);
  }
  if (!window_->Command1->enabled()) return false;
  host_.queueAnswer(ui::Answer::Yes);
  Require(ui::Click(*window_, *window_->Command1), "the add command");
  expectBoxes({"現在選択中のオリジナルデータを編集データファイルへ新たに追加しますか？", kNoTitle},
              editName_);
  return true;
}

}  // namespace mobstat::cli
