#include "cli/help.h"

#ifndef MOBSTAT_VERSION
#define MOBSTAT_VERSION "unknown"
#endif

namespace mobstat::cli {

namespace {

constexpr const char* kToolHelp =
    R"(使い方: quarn-mobstat-cli コマンド [引数...]

モンスターステータスデータベース（mob_stat_db.txt 形式、Shift_JIS）を比較・検査・書換します。
ファイルはウィンドウと同じ読み込み規則で読み、書き込むファイルはウィンドウが書くものと
バイト単位で同じです。出力は UTF-8 です。

コマンド:
  diff ORIGINAL EDIT          二つのファイルの違いを Mob ID で対にして表示する
  check FILE...               ファイルを読み込み、問題を報告する
  rewrite ORIGINAL EDIT       全ての行を自動で一気に書換えて保存する
  add-missing ORIGINAL EDIT   EDIT に無いモンスターを ORIGINAL から追加する

  --help                      この説明（コマンドの後に付けるとそのコマンドの説明）
  --version                   バージョンを表示する

終了コード: 0 成功（報告なし）、1 成功（違いまたは問題あり）、2 実行できなかった
（引数の誤り、読み書きできないファイルなど。ファイルは何も変更されていません）。

詳しくは quarn-mobstat-cli コマンド --help
)";

constexpr const char* kColumnsHelp =
    R"(列の指定 LIST: 番号 1～29、範囲（22-25）、ORIGINAL の見出し行の列名（HP）
またはウィンドウの項目名（大きさ）、all。コンマで区切ります（例: 3,5-7,大きさ）。
)";

constexpr const char* kDiffHelp =
    R"(使い方: quarn-mobstat-cli diff ORIGINAL EDIT [--format text|csv|json] [--columns LIST]

ORIGINAL の各モンスターと、同じ Mob ID（前後の空白を除き、大文字小文字を区別しない）を持つ
EDIT の最初の行を比べます。見出し行（1 行目）はモンスターではありません。

  --format text   人が読む形式（既定）
  --format csv    kind,id,name,column,label,original,edit の表（RFC 4180）
  --format json   一つのオブジェクト（changed, missing, extra, duplicates）
  --columns LIST  比べる列（既定: all）

大きさ・種族・属性・動作モードは、ウィンドウの選択肢とチェックボックスが示す意味も表示します。
行番号はファイルの物理行で、レコードが始まる行です。

終了コード: 0 違いなし、1 違いあり、2 実行できなかった。
)";

constexpr const char* kCheckHelp =
    R"(使い方: quarn-mobstat-cli check FILE... [--format text|json]

各ファイルをウィンドウの読み込み規則で読み、次を報告します:
  読み込みの失敗（エラー番号、ウィンドウが表示するメッセージ、止まった行とバイト位置）
  duplicate-id    同じ Mob ID が複数の行にある（最初の行以外を報告）
  not-a-number    列 1 と 4～29 の値が整数でない
  unknown-code    大きさ・種族・属性・動作モードのコードをウィンドウが表示できない
  not-round-trip  保存すると同じバイト列に戻らない値がある

records は最後まで読めたレコードの数です（見出し行を含む）。

終了コード: 0 問題なし、1 問題あり、2 読み込みに失敗したファイルがある（報告は全て出力します）。
)";

constexpr const char* kRewriteHelp =
    R"(使い方: quarn-mobstat-cli rewrite ORIGINAL EDIT [--columns LIST] [--output FILE]
                  [--break-links]

ウィンドウと同じ手順を画面なしで行います: ORIGINAL をオリジナルデータとして起動し、EDIT を
開き、ペーストする項目を LIST にして「全ての行を自動で一気に書換」を行い、保存します。
EDIT に対になる行があるモンスターだけが書き換わります。

  --columns LIST  ペーストする項目（既定: 起動時と同じ、モンスター表示名のみ）
  --output FILE   EDIT はそのままにして FILE に保存する（名前を付けて保存）
  --break-links   置き換えるファイルに他の名前（ハードリンク）があっても、別のファイルとして
                  保存する（他の名前は元の内容のまま）

--output が無ければ EDIT を安全に置き換えます（上書き保存）。どちらかのファイルが
読み込めないとき、読み込んだ後に他のプログラムが EDIT を変更したとき、置き換えるファイルに
他の名前（ハードリンク）があるとき（--break-links が無ければ）は、何も書き込まずに
終了コード 2 で終わります。
ウィンドウが値を切ったり別の Mob ID の行に書いたりしたときも、保存せずに 2 で終わります。
)";

constexpr const char* kAddMissingHelp =
    R"(使い方: quarn-mobstat-cli add-missing ORIGINAL EDIT [--ids ID,...] [--output FILE]
                  [--break-links]

EDIT に行が無い ORIGINAL のモンスターを、ORIGINAL の順に、ウィンドウの
「オリジナルより項目を追加」と同じく一つずつ EDIT の末尾に追加します。

  --ids ID,...    追加する Mob ID（既定: EDIT に無い全てのモンスター）
  --output FILE   EDIT はそのままにして、追加した結果を FILE に書く
  --break-links   置き換えるファイルに他の名前（ハードリンク）があっても、別のファイルとして
                  保存する（他の名前は元の内容のまま）

追加したモンスターを一行ずつ表示します。途中で失敗したとき、読み込んだ後に他のプログラムが
EDIT を変更したとき、置き換えるファイルに他の名前（ハードリンク）があるとき（--break-links が
無ければ）は、どのファイルも変更せずに終了コード 2 で終わります。
)";

}  // namespace

std::string HelpText(std::optional<Command> command) {
  if (!command) return kToolHelp;
  switch (*command) {
    case Command::Diff:
      return std::string(kDiffHelp) + "\n" + kColumnsHelp;
    case Command::Check:
      return kCheckHelp;
    case Command::Rewrite:
      return std::string(kRewriteHelp) + "\n" + kColumnsHelp;
    case Command::AddMissing:
      return kAddMissingHelp;
  }
  return kToolHelp;
}

std::string VersionText() {
  return std::string("quarn-mobstat-cli ") + MOBSTAT_VERSION + "\n";
}

}  // namespace mobstat::cli
