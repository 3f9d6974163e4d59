#include "cli/headless_window.h"

#include "app/startup.h"
#include "cli/cli_error.h"
#include "db/columns.h"
#include "db/file_layer.h"
#include "db/numbers.h"
#include "persist/persist.h"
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
  // The number ends its line; lines in words may follow.
  const std::size_t from = at + marker.size();
  return db::ReadWholeNumber(text.substr(from, text.find('\r', from) - from));
}

void Require(ui::ActionResult result, const char* what) {
  // The steps only use what the window has enabled at that point; anything else is a fault of
  // ours, not of the user's files.
  if (result != ui::ActionResult::Done)
    throw std::logic_error(std::string("the window refused ") + what);
}

// Why the window showed a box that the step does not show on success, in words: the failure
// number's where the box names one, else the box's own text.
CliError BoxError(const ui::MessageRequest& box, const std::string& file) {
  const std::optional<int> number = NumberInBox(box.text);
  if (number) {
    // The line after the number gives the box's words, which follow the cause.
    const std::size_t numberLine = box.text.find("エラー番号 ");
    const std::size_t next = box.text.find("\r\n", numberLine);
    std::string why = FailureDescription(*number);
    if (next != std::string::npos) {
      const std::size_t end = box.text.find("\r\n", next + 2);
      why = box.text.substr(next + 2, end == std::string::npos ? end : end - next - 2);
    }
    return CliError(why, file, std::nullopt, number);
  }
  if (box.buttons != ui::Buttons::Ok) {
    return CliError("ウィンドウが「" + box.title.value_or(ui::kApplicationTitle) +
                        "」を尋ねました。何も保存しませんでした",
                    file);
  }
  return CliError(OneLine(box.text), file);
}

}  // namespace

HeadlessWindow::HeadlessWindow(const std::string& originalPath, const std::string* originalBytes,
                               db::files::FileWriter& writer)
    : originalPath_(originalPath) {
  window_ = app::StartMainWindowOn(host_, originalPath, originalBytes);
  window_->fileWriter = &writer;
  expectBoxes({}, originalPath_);
}

HeadlessWindow::~HeadlessWindow() {
  host_.listener = nullptr;
  window_.reset();
}

void HeadlessWindow::breakLinks() {
  host_.answerFor = [](const ui::MessageRequest& request) -> std::optional<ui::Answer> {
    if (request.text == persist::kHardLinkQuestion) return ui::Answer::Yes;
    return std::nullopt;
  };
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
  expectSaved(editName_);
  return true;
}

void HeadlessWindow::saveAs(const std::string& path) {
  host_.queueFile(path);
  Require(ui::Click(*window_, *window_->mnuFileSaveAsItem), "save as");
  expectSaved(path);
}

void HeadlessWindow::expectSaved(const std::string& file) {
  bool otherBoxes = false;
  for (const ui::HostEvent& event : host_.events()) {
    const auto* box = std::get_if<ui::MessageShown>(&event);
    if (!box) continue;
    // A copy: the events go before the error is thrown.
    const ui::MessageRequest request = box->request;
    // The question before splitting a file of several names, answered Yes by breakLinks().
    if (box->answer == ui::Answer::Yes && request.text == persist::kHardLinkQuestion) continue;
    otherBoxes = true;
    // A question before the save, answered No, left the file as it was: the command says why.
    if (box->answer == ui::Answer::No) {
      host_.clearEvents();
      if (request.text == persist::kHardLinkQuestion)
        throw CliError(
            "他の名前（ハードリンク）があるため置き換えません。--break-links を付けると"
            "別のファイルとして保存します（他の名前は元の内容のまま）",
            file);
      if (request.text.find("削除されています") != std::string::npos)
        throw CliError("読み込んだ後に削除されたため、保存し直しませんでした", file);
      throw CliError("読み込んだ後に他のプログラムが変更したため、置き換えませんでした", file);
    }
    // A refusal that names its cause (a folder, a link's target) keeps its words.
    if (request.title == std::optional<std::string>("保存エラー")) {
      const std::string text = request.text.substr(0, request.text.find('\r'));
      const std::optional<int> number = NumberInBox(request.text);
      host_.clearEvents();
      throw CliError(text, file, std::nullopt, number);
    }
  }
  if (!otherBoxes) host_.clearEvents();
  expectBoxes({}, file);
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
