/*
 * Turns the command line into one StartArguments value and prints what that value has to say.
 * ParseStartArguments decides the action and prepares the text without printing; PrintAnswer picks
 * the stream, or a message box, and gives the exit status. AnswerHelpOrVersion joins the two for a
 * call made before the application object exists, converting argv itself and passing over the
 * other outcomes.
 */
#include "gui/start_arguments.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "gui/console.h"
#include "gui/dialogs.h"
#include "gui/remembered_folder.h"
#include "ui/main_window.h"

namespace mobstat::gui {

namespace {

constexpr int kRefusedStatus = 2;

const QString kProgram = QStringLiteral("quarn-mobstat");

// The settings path is asked of RememberedFolder at each call. The text ends in a newline because
// fputs adds none.
QString HelpText() {
  return QStringLiteral("使い方: ") + kProgram +
         QStringLiteral(
             " [オプション] [フォルダ]\n"
             "Quarn モンスターステータスデータベース編集\n"
             "\n"
             "引数:\n"
             "  フォルダ       原本データ mob_stat_db.txt のあるフォルダ\n"
             "                 (省略時はプログラムのあるフォルダ。そこに無ければ前回読めた\n"
             "                 フォルダ、それも無ければフォルダを選ぶ画面を出します)\n"
             "\n"
             "オプション:\n"
             "  -h, --help     この使い方を表示して終了します\n"
             "  -v, --version  バージョンを表示して終了します\n"
             "\n"
             "設定:\n"
             "  前回読めた原本データのフォルダを次の場所に覚えています:\n"
             "  ") +
         RememberedFolder().location() + QStringLiteral("\n");
}

// The arg calls bind to the literal alone, before the +, and fill the lowest-numbered marker
// first: 1, 2 and 3 give "quarn-mobstat 1.2.3".
QString VersionText() {
  using W = ui::QuarnMobStatDBCT;
  return kProgram + QStringLiteral(" %1.%2.%3\n")
                        .arg(W::kMajorVersion)
                        .arg(W::kMinorVersion)
                        .arg(W::kRevision);
}

// Puts the reason after the program's name and a hint at --help on a second line; dataFolder stays
// empty.
StartArguments Refused(const QString& why) {
  return {StartArguments::Action::Refuse,
          {},
          kProgram + QStringLiteral(": ") + why + QStringLiteral("\n「") + kProgram +
              QStringLiteral(" --help」で使い方を表示します\n"),
          false};
}

}  // namespace

StartArguments ParseStartArguments(const QStringList& arguments, const QString& programFolder) {
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  // An unknown option does not stop the parser, so --help still answers beside one.
  const bool parsed = parser.parse(arguments);
  // Tested before the parse result, and help before version: "-v -h" shows the help, and either
  // option wins over a wrong folder.
  if (parser.isSet(help)) return {StartArguments::Action::ShowHelp, {}, HelpText(), false};
  if (parser.isSet(version)) return {StartArguments::Action::ShowVersion, {}, VersionText(), false};
  if (!parsed) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty()) return Refused(QStringLiteral("引数を読めません"));
    // Only the first unknown option is reported. The parser gives names without dashes, so they
    // are put back by length: "x" becomes "-x", "foo" becomes "--foo".
    const QString name = unknown.first();
    return Refused(QStringLiteral("不明なオプションです: ") +
                   (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
  }
  const QStringList folders = parser.positionalArguments();
  if (folders.size() > 1)
    return Refused(QStringLiteral("フォルダは一つだけ指定できます: ") +
                   folders.join(QStringLiteral(" ")));
  if (folders.isEmpty())
    return {StartArguments::Action::Run, QDir(programFolder).absolutePath(), {}, false};
  const QFileInfo folder(folders.first());
  if (!folder.exists())
    return Refused(QStringLiteral("フォルダが見つかりません: ") + folders.first());
  if (!folder.isDir()) return Refused(QStringLiteral("フォルダではありません: ") + folders.first());
  // A relative name is resolved against the current directory here, so a later change of directory
  // does not move the data folder.
  return {StartArguments::Action::Run, folder.absoluteFilePath(), {}, true};
}

int PrintAnswer(const StartArguments& arguments) {
  const bool console = ReachConsole();
  const QByteArray text = arguments.message.toLocal8Bit();
  switch (arguments.action) {
    case StartArguments::Action::Refuse:
      // Started from a shortcut on Windows, with no console to tell: a box tells instead.
      if (!console && QApplication::instance() != nullptr) {
        const QString lines = arguments.message.trimmed().replace('\n', QStringLiteral("\r\n"));
        MessageBoxFor(nullptr,
                      {"起動エラー", lines.toStdString(), ui::Icon::Warning, ui::Buttons::Ok})
            ->exec();
        return kRefusedStatus;
      }
      // Also reached without a QApplication, which a message box needs.
      std::fputs(text.constData(), stderr);
      return kRefusedStatus;
    case StartArguments::Action::ShowHelp:
    case StartArguments::Action::ShowVersion:
      std::fputs(text.constData(), stdout);
      return 0;
    case StartArguments::Action::Run:
      break;
  }
  return 0;
}

std::optional<int> AnswerHelpOrVersion(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // An empty program folder will do: it only enters a Run result, which is dropped below.
  const StartArguments parsed = ParseStartArguments(arguments, QString());
  if (parsed.action == StartArguments::Action::ShowHelp ||
      parsed.action == StartArguments::Action::ShowVersion)
    return PrintAnswer(parsed);
  // A refusal gives nothing too and is not printed here, which leaves it to the caller.
  return std::nullopt;
}

}  // namespace mobstat::gui
