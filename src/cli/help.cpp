/*
 * Builds the --help and --version texts as strings; nothing is printed here. The wording lives in
 * constant raw literals, some complete and some only pieces, and HelpText joins the pieces for one
 * command. Text that several commands share is held once, so an edit to it shows up in the help of
 * each of them. The pieces depend on where their line breaks fall: each ends with a newline, and a
 * blank line between two comes either from the joining code or from a piece that opens with an
 * empty line.
 */
#include "cli/help.h"

#ifndef MOBSTAT_VERSION
// A build that defines this macro must give a quoted string, because VersionText appends it to a
// std::string; a bare 1.2 would not compile there. With this fallback the version line reads
// "quarn-mobstat-cli unknown".
#define MOBSTAT_VERSION "unknown"
#endif

namespace mobstat::cli {

namespace {

// Shown when no command is given. Everything between the raw literal's parentheses is output as it
// stands, so spaces and line breaks here are layout, and a closing parenthesis directly before a
// double quote would end the text early. The exit codes listed are the general scheme, which the
// command texts below narrow.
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
  merge BASE UPSTREAM EDIT    UPSTREAM の更新を EDIT に取り込む（BASE は EDIT の元の版）

  --help                      この説明（コマンドの後に付けるとそのコマンドの説明）
  --version                   バージョンを表示する

読むだけのファイル（ORIGINAL、BASE、UPSTREAM、check の FILE、diff の EDIT）はパイプでもよく、
「-」は標準入力です（「-」は一つだけ）。rewrite、add-missing と merge の EDIT は通常のファイルです。

報告は標準出力に、人向けのまとめは標準エラー出力に出ます。
終了コード: 0 成功（報告なし）、1 成功（違い、問題または競合あり）、2 実行できなかった
（引数の誤り、読み書きできないファイル、書き込めない標準出力など。標準エラー出力に理由を
一行で出し、ファイルは何も変更されていません）。

詳しくは quarn-mobstat-cli コマンド --help
)";

// Appended for the commands that take --columns: diff, rewrite and merge. In the example, 3,5-7
// stands for columns 3, 5, 6 and 7, and 大きさ adds one by its window label. Merge takes heading
// names from UPSTREAM, the table RunMerge hands to ParseColumnList, and its own text says so.
constexpr const char* kColumnsHelp =
    R"(列の指定 LIST: 番号 1～29、範囲（22-25）、ORIGINAL の見出し行の列名（HP）
またはウィンドウの項目名（大きさ）、all。コンマで区切ります（例: 3,5-7,大きさ）。
)";

constexpr const char* kDiffHelp =
    R"(使い方: quarn-mobstat-cli diff ORIGINAL EDIT [--format text|csv|json] [--columns LIST]

ORIGINAL の各モンスターと、同じ Mob ID（前後の空白を除き、大文字小文字を区別しない）を持つ
EDIT の最初の行を比べます。見出し行（1 行目）はモンスターではありません。ORIGINAL と EDIT の
どちらか一つは「-」（標準入力）でもよく、どちらもパイプでも構いません。

  --format text   人が読む形式（既定）
  --format csv    表（RFC 4180、行末 CR LF）
  --format json   一つのオブジェクト
  --columns LIST  比べる列（既定: all）

行番号はファイルの物理行で、レコードが始まる行です。意味（Meaning）は大きさ・種族・属性・
動作モード（列 22～25）について、ウィンドウの選択肢が示す項目か、チェックの付く動作モードを
「+」でつないだもので、ウィンドウが表示できないコードと他の列では null（CSV では空）です。

JSON のキー:
  original, edit          ファイルのパス
  changed                 違いのあるモンスター（ORIGINAL の順）:
                          id, name, originalLine, editLine,
                          fields: [column, label, original, edit, originalMeaning, editMeaning]
  missing                 EDIT に無いモンスター: id, name, originalLine
  extra                   ORIGINAL に無い EDIT の行: id, name, editLine
  duplicates              二度以上ある Mob ID: original と edit に [id, lines]

CSV の見出し行:
  kind,id,name,column,label,original,edit,originalLine,editLine,originalMeaning,editMeaning
CSV の kind:
  changed                 違う項目一つにつき一行
  missing                 EDIT に無いモンスター（column から edit までと editLine は空）
  extra                   ORIGINAL に無い EDIT の行（originalLine は空）
  duplicate-original      ORIGINAL で重複した Mob ID の二つ目以降の行（その行の originalLine）
  duplicate-edit          EDIT で重複した Mob ID の二つ目以降の行（その行の editLine）

終了コード: 0 違いなし、1 違いあり（重複も違いです）、2 実行できなかった。
)";

// Two kinds look alike: a value that cannot be read as an integer is not-a-number, while 5.0,
// which can, is not-plain-number. The heading line counts in records, so a heading and three
// monsters give 4. Exit code 2 outranks 1, yet the other files are still reported.
constexpr const char* kCheckHelp =
    R"(使い方: quarn-mobstat-cli check FILE... [--format text|json]

各ファイルをウィンドウの読み込み規則で読み、次を報告します（FILE の一つは「-」でも可）:
  読み込みの失敗（エラー番号、ウィンドウが表示するメッセージ、止まった行とバイト位置）
問題の kind:
  duplicate-id      同じ Mob ID が前の行にもある（二つ目以降の行ごとに一件、text に最初の行）
  not-a-number      列 1 と 4～29 の値が整数でない
  unknown-code      大きさ・種族・属性・動作モードのコードをウィンドウが表示できない
  not-round-trip    保存すると同じバイト列に戻らない値がある
  not-plain-number  列 1 と 4～29 の値を整数として読むのは、+5・5.0・1e3・前後の空白のような
                    形を通してだけで、ゲームサーバーの単純な整数の読み方では別の値になり得る

JSON のキー:
  files: [file, records, failure, problems]
    records   最後まで読めたレコードの数（見出し行を含む）
    failure   null、または {number, message, line, offset}
    problems  [line, column, kind, text]

終了コード: 0 問題なし、1 問題あり、2 読み込みに失敗したファイルがある（報告は全て出力し、
標準エラー出力には最初のファイルと、他に失敗したファイルの数を一行で出します）。
)";

// Goes in the middle of the rewrite and add-missing texts. It opens with option lines, without a
// heading or blank line, because it continues the option table that the piece before it leaves
// open.
constexpr const char* kWriteOptionsHelp =
    R"(  --dry-run       何も書き込まず、書き込むはずの内容を報告する
  --format text   変わる行ごとに一行（既定）
  --format json   一つのオブジェクト（--dry-run の有無にかかわらず）

ORIGINAL は「-」（標準入力）やパイプでもよく、EDIT は通常のファイルです。--output には
ORIGINAL を（別の名前やリンクでも）指定できません。報告は書き込みの前に出力し、まとめは
標準エラー出力に出ます。どちらかのファイルが読み込めないときや、報告を書き込めないときは、
何も書き込まずに終了コード 2 で終わります。
)";

// Ends inside its option table on purpose, since kWriteOptionsHelp follows directly. A closing
// paragraph added here would split the table in two.
constexpr const char* kRewriteHelp =
    R"(使い方: quarn-mobstat-cli rewrite ORIGINAL EDIT [--columns LIST] [--output FILE]
                                 [--dry-run] [--format text|json] [--break-links]

ウィンドウと同じ手順を画面なしで行います: ORIGINAL をオリジナルデータとして起動し、EDIT を
開き、ペーストする項目を LIST にして「全ての行を自動で一気に書換」を行い、保存します。
EDIT に対になる行があるモンスターだけが書き換わります。

  --columns LIST  ペーストする項目（既定: 起動時と同じ、モンスター表示名のみ）
  --output FILE   EDIT はそのままにして FILE に保存する（名前を付けて保存）
  --break-links   置き換えるファイルに他の名前（ハードリンク）があっても、別のファイルとして
                  保存する（他の名前は元の内容のまま）
)";

// The literal starts with a line break, which gives the blank line after the shared options;
// removing it would run the JSON keys into the paragraph above.
constexpr const char* kRewriteKeysHelp =
    R"(
JSON のキー:
  original, edit  ファイルのパス
  output          書き込む（書き込んだ）ファイル: --output が無ければ EDIT
  written         書き込んだかどうか（--dry-run では false）
  changed         書き換わる行（EDIT の順）: id, name, editLine,
                  fields: [column, label, before, after]

--output が無ければ EDIT を安全に置き換えます（上書き保存）。読み込んだ後に他のプログラムが
EDIT を変更したとき、置き換えるファイルに他の名前（ハードリンク）があるとき（--break-links が
無ければ）、ウィンドウが値を切ったり別の Mob ID の行に書いたりしたときは、何も書き込まずに
終了コード 2 で終わります。
)";

// Like kRewriteHelp, this stops within the option table so that the shared options can follow.
constexpr const char* kAddMissingHelp =
    R"(使い方: quarn-mobstat-cli add-missing ORIGINAL EDIT [--ids ID,...] [--output FILE]
                                     [--dry-run] [--format text|json] [--break-links]

EDIT に行が無い ORIGINAL のモンスターを、ORIGINAL の順に、ウィンドウの
「オリジナルより項目を追加」と同じく一つずつ EDIT の末尾に追加します。

  --ids ID,...    追加する Mob ID（既定: EDIT に無い全てのモンスター）
  --output FILE   EDIT はそのままにして、追加した結果を FILE に書く
  --break-links   置き換えるファイルに他の名前（ハードリンク）があっても、別のファイルとして
                  保存する（他の名前は元の内容のまま）
)";

// Opens with an empty line for the same reason as kRewriteKeysHelp, and closes the add-missing
// text, as that command has no column list to explain.
constexpr const char* kAddMissingKeysHelp =
    R"(
追加するモンスターごとに一行を標準出力に出します。途中で失敗したとき、読み込んだ後に他の
プログラムが EDIT を変更したとき、置き換えるファイルに他の名前（ハードリンク）があるとき
（--break-links が無ければ）は、どのファイルも変更せずに終了コード 2 で終わります。

JSON のキー:
  original, edit  ファイルのパス
  output          書き込む（書き込んだ）ファイル: --output が無ければ EDIT
  written         書き込んだかどうか（--dry-run では false）
  added           追加する（追加した）モンスター（ORIGINAL の順）: id, name, originalLine
)";

// Carries its own write options instead of the shared piece, because merge also offers csv and has
// BASE and UPSTREAM as its read-only inputs. For a value of 100 in BASE: 120 in UPSTREAM and 100
// in EDIT takes 120; 100 and 150 keeps 150; 120 and 150 is a conflict, whose result is null until
// --prefer decides it. Exit code 1 stays even then, since RunMerge derives it from the conflicts
// in the plan, not from how they were settled.
constexpr const char* kMergeHelp =
    R"(使い方: quarn-mobstat-cli merge BASE UPSTREAM EDIT [--prefer edit|upstream]
          [--removed keep|drop] [--columns LIST] [--output FILE] [--dry-run]
          [--format text|csv|json] [--break-links]

上流の新しい版 UPSTREAM の変更を、編集したファイル EDIT に取り込みます。BASE は EDIT を
作る元になった上流の版です。三つのファイルのモンスターを Mob ID で対にし、列ごとに:
  UPSTREAM と EDIT が同じ          そのまま
  EDIT が BASE のまま              UPSTREAM の値を取り込む（taken）
  UPSTREAM が BASE のまま          EDIT の値を残す（編集の変更）
  どちらも変えた、BASE に無い      競合（conflicts）: --prefer で決める
UPSTREAM にだけあるモンスターは EDIT の末尾に追加し（added）、EDIT で削除したものは
追加しません（removedInEdit）。UPSTREAM で削除されたものは残すか --removed drop で削除し
（removedUpstream）、EDIT にだけあるものは残します。行は EDIT の順のまま、変えない値は
読み込んだバイトのまま、ウィンドウの「更新を取り込む」と上書き保存と同じものを書きます。

  --prefer edit|upstream  全ての競合を EDIT か UPSTREAM の値に決める（終了コードは 1 のまま）
  --removed keep|drop     UPSTREAM で削除されたモンスターを残す（既定）か削除する
  --columns LIST          取り込む列（既定: all、UPSTREAM の見出し行の列名）。他の列は EDIT のまま
  --output FILE           EDIT はそのままにして FILE に書く（変わらなくても必ず書く）
  --dry-run               何も書かずに、取り込む内容を報告する
  --format text|csv|json  報告の形式（既定: text）
  --break-links           置き換えるファイルに他の名前（ハードリンク）があっても、別のファイル
                          として保存する（他の名前は元の内容のまま）

--prefer が無く競合があるときは何も書き込みません。--output が無く、変わる値も行も無い
ときも書き込みません。BASE と UPSTREAM は「-」（標準入力）やパイプでもよく、EDIT は通常の
ファイルです。--output には BASE と UPSTREAM を（別の名前やリンクでも）指定できません。
報告は書き込みの前に出力し、まとめは標準エラー出力に出ます。読み込めないファイルがあるとき、
読み込んだ後に他のプログラムが EDIT を変更したとき、置き換えるファイルに他の名前があるとき
（--break-links が無ければ）は、何も書き込まずに終了コード 2 で終わります。

JSON のキー:
  base, upstream, edit    ファイルのパス
  output                  書き込む（書き込んだ）ファイル: --output が無ければ EDIT
  written                 書き込んだかどうか
  taken, conflicts        取り込む項目、競合する項目のあるモンスター（EDIT の順）:
                          id, name（UPSTREAM の値）, baseLine（BASE に無ければ null）,
                          upstreamLine, editLine,
                          fields: [column, label（UPSTREAM の見出し）, base, upstream, edit,
                                   result（書く値、未解決の競合は null）,
                                   resolved（edit か upstream、取り込む項目は null）]
  added                   追加するモンスター（UPSTREAM の順）: id, name, upstreamLine
  removedInEdit           EDIT で削除済み（UPSTREAM の順）: id, name, baseLine
  removedUpstream         UPSTREAM で削除（EDIT の順）: id, name, editLine, kept
  duplicates              {base, upstream, edit}: 重複した Mob ID ごとに {id, lines}

CSV（行末 CR LF）: 見出し kind,id,name,column,label,base,upstream,edit,result,resolved の後、
taken と conflicts は項目ごと、added、removedInEdit、removedUpstream はモンスターごとに一行
（kind はその一覧の名前、当てはまらない欄は空）。

終了コード: 0 競合なし、1 競合あり（--prefer で解決しても 1）、2 実行できなかった
（何も変更されていません）。
)";

}  // namespace

// Each joined text starts by turning its first piece into a std::string, as two character pointers
// cannot be added with +.
std::string HelpText(std::optional<Command> command) {
  if (!command) return kToolHelp;
  switch (*command) {
    case Command::Diff:
      // The diff text already ends its last line, so this newline makes one blank line before the
      // column list.
      return std::string(kDiffHelp) + "\n" + kColumnsHelp;
    case Command::Check:
      return kCheckHelp;
    case Command::Rewrite:
      // Only the last join needs a newline: the shared options must follow without a gap, and the
      // keys piece brings its own blank line.
      return std::string(kRewriteHelp) + kWriteOptionsHelp + kRewriteKeysHelp + "\n" + kColumnsHelp;
    case Command::AddMissing:
      return std::string(kAddMissingHelp) + kWriteOptionsHelp + kAddMissingKeysHelp;
    case Command::Merge:
      return std::string(kMergeHelp) + "\n" + kColumnsHelp;
  }
  // Reached only by a value outside the five enumerators. The switch has no default, so compilers
  // that warn about unhandled enumerators can point here when a command is added.
  return kToolHelp;
}

// The text ends its own line, as the help texts do, so a caller can write it unchanged.
std::string VersionText() {
  return std::string("quarn-mobstat-cli ") + MOBSTAT_VERSION + "\n";
}

}  // namespace mobstat::cli
