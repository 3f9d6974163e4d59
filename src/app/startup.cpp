/*
 * Builds the main window and brings it to page 1 of the original data. Handlers are attached
 * before loading, because the last step only sets Text0 and leaves the display to its change
 * handler. Loading fills the table first, then the lists, selectors and limits. A hand-over, a
 * failure or a file without monsters closes the window instead; the closed window is still
 * returned, so a caller has to test whether it is open.
 */
#include "app/startup.h"

#include <algorithm>

#include "browse/browse.h"
#include "coded/coded.h"
#include "db/columns.h"
#include "db/db_file.h"
#include "differences/differences.h"
#include "edit/edit.h"
#include "history/history.h"
#include "paste/paste.h"
#include "persist/persist.h"
#include "ui/messages.h"
#include "upstream/upstream.h"

namespace mobstat::app {

namespace {

constexpr const char* kOriginalFileName = "mob_stat_db.txt";

// True means this start is over and its window closed, even when the other instance's window was
// not found.
bool HandOver(ui::QuarnMobStatDBCT& w) {
  ui::Host& host = w.host();
  if (!host.otherInstanceRunning()) return false;
  // LoadFrom has already given this window the main caption, so it takes another one first;
  // otherwise the search by caption could find this window itself.
  w.setCaption("２重起動");
  if (const ui::WindowHandle other = host.findWindow(MainCaption())) {
    if (host.isIconic(other)) host.openIcon(other);
    host.setForegroundWindow(other);
  }
  w.close();
  return true;
}

// Each parsed row adds one entry to all three lists, so an entry's index is its page: row 2, the
// first monster, lands at index 1 and shows as page 1. The header row takes index 0.
void ReadOriginalData(ui::QuarnMobStatDBCT& w, const std::string& path, const std::string* bytes) {
  const auto onRow = [&w](int row) {
    w.Combo2ID->addItem(std::string(w.originalTable.value(row, db::colId)));
    w.List1L2->addItem(std::string(w.originalTable.value(row, db::colId)));
    w.List2N->addItem(std::string(w.originalTable.value(row, db::colName)));
  };
  w.originalTable.clear();
  // Owns the file's bytes while content views them; it stays empty when the caller passed the
  // bytes.
  const std::string read = bytes ? std::string() : db::ReadDatabaseBytes(path);
  const std::string_view content = bytes ? std::string_view(*bytes) : std::string_view(read);
  // About one record a line: the lists are filled a record at a time.
  const auto lines = static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n'));
  // One more than the line breaks covers a last record without one: three records with two breaks
  // need three entries.
  for (ui::ItemList* list :
       {static_cast<ui::ItemList*>(w.Combo2ID), static_cast<ui::ItemList*>(w.List1L2),
        static_cast<ui::ItemList*>(w.List2N)})
    list->reserve(lines + 1);
  db::ParseDatabase(content, w.originalTable, onRow);
  // Entry 0 is exchanged in place, so the names keep their page numbers as indexes.
  w.List2N->removeItem(0);
  w.List2N->insertItem(0, "モンスター表示名");
}

void ShowStartFailure(ui::QuarnMobStatDBCT& w, const Failure& failure) {
  using ui::Icon;
  switch (failure.number()) {
    case errnum::kFileNotFound:
      w.MsgBox("プログラム起動に必要なデータベースファイルが見つかりません",
               "ファイルオープンエラー", Icon::Warning);
      break;
    case errnum::kEndOfFileInRecord:
      w.MsgBox(
          ui::WithFailureWords(ui::Lines({"データベースファイル形式が不正です",
                                          "未入力項目や適正値超過・入力列超過などが",
                                          "データベース内に存在するとプログラムを起動出来ません"}),
                               failure),
          "ファイルオープンエラー", Icon::Error);
      break;
    // Running out of memory, which LoadFrom turns into a Failure, ends up here too.
    default:
      ui::ShowUnknownError(w, failure, Icon::Error);
  }
}

}  // namespace

std::string MainCaption() {
  // HandOver finds the running window by this text, so both instances have to build it alike.
  return std::string("Quarn ZivirudIdaduvUvivevuz ReruzavodaVidi（編集書換機能付き）") + "  " +
         "(Version. " + std::to_string(ui::QuarnMobStatDBCT::kMajorVersion) + "." + "0" +
         std::to_string(ui::QuarnMobStatDBCT::kMinorVersion) + ")" + "OP版";
}

void AttachHandlers(ui::QuarnMobStatDBCT& w) {
  coded::AttachCodedHandlers(w);
  browse::AttachBrowseHandlers(w);
  edit::AttachEditHandlers(w);
  paste::AttachPasteHandlers(w);
  persist::AttachPersistHandlers(w);
  differences::AttachDifferenceHandlers(w);
  history::AttachHistoryHandlers(w);
  upstream::AttachUpstreamHandlers(w);
  // The window closes only when SaveBeforeQuitting returns true; otherwise it stays open.
  Bind(*w.MunFileQuit, ui::Event::Click, "app::Quit", [&w] {
    if (persist::SaveBeforeQuitting(w)) w.close();
  });
}

namespace {

void LoadFrom(ui::QuarnMobStatDBCT& w, const std::string& originalFile,
              const std::string* originalBytes) {
  w.setCaption(MainCaption());
  try {
    if (HandOver(w)) return;
    w.mnuFileSaveAsItem->setEnabled(false);
    w.MunFileSave->setEnabled(false);
    ReadOriginalData(w, originalFile, originalBytes);
    coded::FillSelectors(w);
    // The header row is not a page: 1,001 rows give a maximum of 1,000.
    w.Slider0->setMaximum(w.originalTable.rowCount() - 1);
    browse::FitEntryLimits(w);
    // With the header line alone the page display would correct "1" and "0" without end.
    if (w.originalTable.rowCount() < 2) {
      w.MsgBox(ui::Lines({"データベースファイルにモンスターのデータがありません",
                          "プログラムを起動出来ません"}),
               "ファイルオープンエラー", ui::Icon::Error);
      w.close();
      return;
    }
    w.Text0->setText("1");
  } catch (const Failure& failure) {
    ShowStartFailure(w, failure);
    w.close();
  } catch (const std::bad_alloc&) {
    ShowStartFailure(w, Failure(errnum::kOutOfMemory));
    w.close();
  }
}

}  // namespace

void Load(ui::QuarnMobStatDBCT& w) {
  LoadFrom(w, w.programDir() + "/" + kOriginalFileName, nullptr);
}

std::unique_ptr<ui::QuarnMobStatDBCT> StartMainWindowOn(ui::Host& host,
                                                        const std::string& originalFile,
                                                        const std::string* originalBytes) {
  // The program folder is the original file's folder, even when the bytes were passed in.
  auto window = std::make_unique<ui::QuarnMobStatDBCT>(host, db::files::ParentFolder(originalFile));
  AttachHandlers(*window);
  LoadFrom(*window, originalFile, originalBytes);
  return window;
}

void TellOfStartOnOtherFolder(ui::QuarnMobStatDBCT& w, const std::string& otherFolder) {
  w.MsgBox(
      ui::Lines({"このプログラムは既に起動しています", "原本データのフォルダ: " + w.programDir(),
                 "フォルダ " + otherFolder + " で使うには、",
                 "このウィンドウを閉じてから起動し直してください"}),
      "２重起動", ui::Icon::Information);
}

std::unique_ptr<ui::QuarnMobStatDBCT> StartMainWindow(ui::Host& host, std::string programDir,
                                                      ui::HandlerObserver observer,
                                                      ui::ChangeObserver changes) {
  auto window = std::make_unique<ui::QuarnMobStatDBCT>(host, std::move(programDir));
  AttachHandlers(*window);
  window->runner().setObserver(std::move(observer));
  window->runner().setChangeObserver(std::move(changes));
  Load(*window);
  return window;
}

}  // namespace mobstat::app
