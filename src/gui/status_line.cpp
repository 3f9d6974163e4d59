/*
 * Puts app::StatusTexts into a status bar's labels. StatusLine::show can be called often, since it
 * sets only texts that differ. The path label keeps the whole path and derives the shortened one
 * from it whenever the text or the size changes.
 */
#include "gui/status_line.h"

#include <QFontMetrics>

namespace mobstat::gui {

MiddleElidedLabel::MiddleElidedLabel(QWidget* parent) : QLabel(parent) {
  // As wide as the bar leaves it, never wider: a long path is shortened, not the window widened.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Keeps a path with characters such as < from being read as markup.
  setTextFormat(Qt::PlainText);
}

void MiddleElidedLabel::setWholeText(const QString& text) {
  if (text == whole_) return;
  whole_ = text;
  elide();
}

void MiddleElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  // Starts from whole_ again, so a label that grows shows more of the path.
  elide();
}

void MiddleElidedLabel::elide() {
  const QString shown = fontMetrics().elidedText(whole_, Qt::ElideMiddle, contentsRect().width());
  setText(shown);
  setToolTip(shown == whole_ ? QString() : whole_);
}

// The labels are children of the bar, which deletes them, so show must not be called once the bar
// is gone.
StatusLine::StatusLine(QStatusBar& bar)
    : path_(new MiddleElidedLabel(&bar)), unsaved_(new QLabel(&bar)), lastWrite_(new QLabel(&bar)) {
  path_->setObjectName(QStringLiteral("statusEditFile"));
  unsaved_->setObjectName(QStringLiteral("statusUnsaved"));
  lastWrite_->setObjectName(QStringLiteral("statusLastWrite"));
  bar.setSizeGripEnabled(false);
  bar.addWidget(path_, 1);
  bar.addPermanentWidget(unsaved_);
  bar.addPermanentWidget(lastWrite_);
}

void StatusLine::show(const app::StatusTexts& texts) {
  path_->setWholeText(QString::fromStdString(texts.editFile));
  const QString unsaved = QString::fromStdString(texts.unsaved);
  if (unsaved_->text() != unsaved) unsaved_->setText(unsaved);
  unsaved_->setVisible(!unsaved.isEmpty());
  const QString lastWrite = QString::fromStdString(texts.lastWrite);
  if (lastWrite_->text() != lastWrite) lastWrite_->setText(lastWrite);
  lastWrite_->setVisible(!lastWrite.isEmpty());
}

}  // namespace mobstat::gui
