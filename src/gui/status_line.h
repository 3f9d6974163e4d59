#pragma once
// The window's status bar: the edit file's path (shortened in the middle when the bar is too
// narrow, whole in its tooltip), "未保存の変更あり" and the last write's outcome. It draws
// app::StatusOf and keeps nothing of its own beyond what it shows.

#include <QLabel>
#include <QStatusBar>

#include "app/status.h"

namespace mobstat::gui {

// A label that shows its text shortened in the middle ("/home/…/edit/mob_stat_db.txt") to the
// width it has, and the whole text in its tooltip when it had to shorten it.
class MiddleElidedLabel : public QLabel {
 public:
  explicit MiddleElidedLabel(QWidget* parent = nullptr);
  void setWholeText(const QString& text);
  const QString& wholeText() const { return whole_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();
  QString whole_;
};

class StatusLine {
 public:
  explicit StatusLine(QStatusBar& bar);
  void show(const app::StatusTexts& texts);

 private:
  MiddleElidedLabel* path_;
  QLabel* unsaved_;
  QLabel* lastWrite_;
};

}  // namespace mobstat::gui
