#include "db/db_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>

#include "db/content_digest.h"
#include "db/cp932.h"
#include "db/file_layer.h"

namespace mobstat::db {
namespace {

// ---- Reading --------------------------------------------------------------------------------

enum ByteClass : std::uint8_t { kPlain, kComma, kQuote, kLineEnd };

constexpr std::array<ByteClass, 256> MakeByteClasses() {
  std::array<ByteClass, 256> classes{};
  classes[','] = kComma;
  classes['"'] = kQuote;
  classes['\r'] = kLineEnd;
  classes['\n'] = kLineEnd;
  return classes;
}
constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

ByteClass ClassOf(char c) {
  return kByteClasses[static_cast<unsigned char>(c)];
}

// Splits the file into fields on bytes alone: comma, double quote, CR and LF never occur inside
// a double-byte character, so no field boundary depends on decoding.
class FieldScanner {
 public:
  explicit FieldScanner(std::string_view bytes)
      : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  bool atEnd() const { return p_ == end_; }
  std::size_t position() const { return static_cast<std::size_t>(p_ - begin_); }

  // Puts the field's bytes inside its quotes (or the whole bare field) into `main`; returns
  // what stood after a closing quote, mostly nothing. Writing `main` in place rather than
  // returning both parts keeps them out of a store and reload the processor cannot forward.
  std::string_view next(std::string_view& main, unsigned char& high) {
    skipSpaces();
    if (atEnd()) throw Failure(errnum::kEndOfFileInRecord);
    std::string_view after;
    if (*p_ == '"') {
      ++p_;
      main = scanUntil<kQuote>(high);
      if (p_ != end_ && *p_ == '"') {
        ++p_;
        skipSpaces();
        after = scanUntil<kComma>(high);
      }
    } else {
      main = scanUntil<kComma>(high);
    }
    endedAtComma_ = consumeSeparator();
    return after;
  }

  // Whether the field read last ended at a comma (not at a line end or the end of the file).
  bool endedAtComma() const { return endedAtComma_; }

 private:
  void skipSpaces() {
    while (p_ != end_ && *p_ == ' ') ++p_;
  }

  // Up to the next byte of class `stop` or a line end. Also gathers the bytes' high bits into
  // `high`, so that decoding can pass ASCII by.
  template <ByteClass stop>
  std::string_view scanUntil(unsigned char& high) {
    const char* const start = p_;
    const char* p = p_;
    unsigned char seen = 0;
    for (; p != end_; ++p) {
      const auto c = static_cast<unsigned char>(*p);
      const ByteClass k = kByteClasses[c];
      if (k == stop || k == kLineEnd) break;
      seen |= c;
    }
    high |= seen;
    p_ = p;
    return {start, static_cast<std::size_t>(p - start)};
  }

  bool consumeSeparator() {
    if (atEnd()) return false;
    const char c = *p_++;
    if (c == '\r' && p_ != end_ && *p_ == '\n') ++p_;
    return c == ',';
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  bool endedAtComma_ = false;
};

// ---- Writing --------------------------------------------------------------------------------

// Which of the two plain forms read back as the value: bare (no comma or line end, not starting
// with a space or a double quote) and quoted (no double quote or line end). One pass over it.
struct Forms {
  bool bare;
  bool quoted;
};

Forms FormsHolding(std::string_view v) {
  unsigned seen = 0;
  for (const char c : v) seen |= 1u << ClassOf(c);
  const bool lineEnd = (seen & 1u << kLineEnd) != 0;
  const bool badStart = !v.empty() && (v.front() == ' ' || v.front() == '"');
  return {!badStart && !lineEnd && (seen & 1u << kComma) == 0,
          !lineEnd && (seen & 1u << kQuote) == 0};
}

// Text after a closing quote is appended to the value, so "P"S holds a value whose commas all
// come before its first double quote: P up to that quote, S from it on. Reading makes such
// values of broken lines; writing them so keeps them whole.
std::optional<std::size_t> SplitHolds(std::string_view v) {
  const std::size_t quote = v.find('"');
  if (quote == std::string_view::npos) return std::nullopt;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const ByteClass k = ClassOf(v[i]);
    if (k == kLineEnd || (k == kComma && i > quote)) return std::nullopt;
  }
  return quote;
}

// What no form can hold: a double quote becomes ', a line end one space.
std::string ReplaceUnholdable(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    if (c == '"') {
      out += '\'';
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// Puts the value whose bytes stand at the end of `line`, from `start` on, in the first form that
// reads back as the same value. The decisions are made on the bytes, which hold the same commas,
// quotes, spaces and line ends as the text.
void FormField(std::string& line, std::size_t start, bool quoteFirst) {
  auto choose = [&](std::string_view v) -> std::optional<bool> {
    const Forms forms = FormsHolding(v);
    if (quoteFirst ? forms.quoted : forms.bare) return quoteFirst;
    if (quoteFirst ? forms.bare : forms.quoted) return !quoteFirst;
    return std::nullopt;
  };
  std::optional<bool> quote = choose(std::string_view(line).substr(start));
  if (!quote) {
    if (const auto split = SplitHolds(std::string_view(line).substr(start))) {
      line.insert(start + *split, 1, '"');
      line.insert(start, 1, '"');
      return;
    }
    const std::string replaced = ReplaceUnholdable(std::string_view(line).substr(start));
    line.resize(start);
    line += replaced;
    quote = choose(replaced);  // a quoted form now always holds it
  }
  if (*quote) {
    line.insert(start, 1, '"');
    line += '"';
  }
}

// Appends a line to `out` of the values of column c at cellOf(c) (a table and a row), each
// value's bytes written straight into it.
template <class CellOf>
void AppendLineOf(std::string& out, CellOf cellOf, bool quoteName) {
  for (int column = 1; column <= kColumnCount; ++column) {
    if (column > 1) out += ',';
    const std::size_t start = out.size();
    const auto [table, row] = cellOf(column);
    if (const std::string* bytes =
            table->keepsFileBytes() ? table->fileBytes(row, column) : nullptr)
      out += *bytes;
    else
      cp932::EncodeAppend(out, table->value(row, column));
    FormField(out, start, quoteName && column == 3);
  }
  out += "\r\n";
}

void AppendLine(std::string& out, const MonsterTable& table, int row, bool quoteName) {
  AppendLineOf(
      out,
      [&](int) {
        return MonsterTable::Cell{&table, row};
      },
      quoteName);
}

std::string Line(const MonsterTable& table, int row, bool quoteName) {
  std::string line;
  AppendLine(line, table, row, quoteName);
  return line;
}

// About one record a line; a record takes at least 29 bytes, which bounds the guess for a file
// of little but line ends.
std::size_t ExpectedRecords(std::string_view bytes) {
  // One pass that the compiler turns into vector code.
  std::size_t lf = 0;
  std::size_t cr = 0;
  for (const char c : bytes) {
    lf += c == '\n';
    cr += c == '\r';
  }
  return std::min(std::max(lf, cr) + 1, bytes.size() / kColumnCount + 1);
}

}  // namespace

void ParseDatabase(std::string_view bytes, MonsterTable& table, const RowReadCallback& onRow,
                   std::vector<std::size_t>* rowStarts) {
  table.clear();
  const std::size_t expected = ExpectedRecords(bytes);
  table.reserve(expected, bytes.size() + bytes.size() / 4);
  if (rowStarts) {
    rowStarts->clear();
    rowStarts->reserve(expected);
  }
  FieldScanner scanner(bytes);
  std::array<std::string_view, kColumnCount> fields;
  std::uint32_t ascii = 0;
  // A field with text after its closing quote is the only one whose bytes are not one piece of
  // the file; a record holds 29 at most.
  std::array<std::string, kColumnCount> joined;
  while (!scanner.atEnd()) {
    const std::size_t recordStart = scanner.position();
    if (rowStarts) rowStarts->push_back(recordStart);
    int column = 0;
    ascii = 0;
    try {
      for (; column < kColumnCount; ++column) {
        std::string_view& field = fields[static_cast<std::size_t>(column)];
        unsigned char high = 0;  // the bytes' high bits: none set, the text is the bytes
        const std::string_view after = scanner.next(field, high);
        if (high < 0x80) ascii |= std::uint32_t{1} << column;
        if (!after.empty()) {
          std::string& whole = joined[static_cast<std::size_t>(column)];
          whole.assign(field).append(after);
          field = whole;
        }
      }
    } catch (const Failure& failure) {
      // The row begun stays in the table with the values read, the rest empty.
      for (; column < kColumnCount; ++column) fields[static_cast<std::size_t>(column)] = {};
      table.addReadRow(fields, ascii);
      throw Failure(failure.number(), failure.cause(),
                    FilePlace{LineAt(bytes, recordStart), bytes.size()});
    }
    // A record's fields may run over line ends, but it ends at one: a record that ends at a
    // comma took fields of another line, and every later value would stand a column over.
    if (scanner.endedAtComma()) {
      table.addReadRow(fields, ascii);
      throw Failure(errnum::kEndOfFileInRecord, Cause::kRecordEndsInsideLine,
                    FilePlace{LineAt(bytes, recordStart), scanner.position() - 1});
    }
    const int row = table.addReadRow(fields, ascii);
    if (onRow) onRow(row);
  }
}

int LineAt(std::string_view bytes, std::size_t offset) {
  int line = 1;
  const std::size_t end = std::min(offset, bytes.size());
  for (std::size_t pos = 0; pos < end;) {
    const char c = bytes[pos++];
    // CR LF is one line end; the line after it begins at the byte after the LF.
    if (c == '\n' || (c == '\r' && (pos >= bytes.size() || bytes[pos] != '\n'))) ++line;
  }
  return line;
}

void AppendSavedLine(std::string& out, const MonsterTable& table, int row) {
  AppendLine(out, table, row, true);
}

void AppendSavedLine(std::string& out, const std::array<MonsterTable::Cell, kColumnCount>& cells) {
  AppendLineOf(
      out, [&](int column) { return cells[static_cast<std::size_t>(column - 1)]; }, true);
}

std::string SavedLine(const MonsterTable& table, int row) {
  return Line(table, row, true);
}

std::string AppendedLine(const MonsterTable& table, int row) {
  return Line(table, row, false);
}

namespace {

// The bytes of an open file, up to kMaxFileBytes: a whole file where its size is known, else in
// blocks.
std::string ReadAll(int fd, const files::FileInfo& info) {
  // A file's size tells at once what reading it whole would find out at the limit.
  if (info.regular && static_cast<std::uint64_t>(info.stamp.size) > kMaxFileBytes)
    throw Failure(errnum::kOutOfMemory, Cause::kFileTooLarge);
  std::string bytes;
  std::size_t have = 0;
  const std::size_t expected =
      info.regular && static_cast<std::uint64_t>(info.stamp.size) <= kMaxFileBytes
          ? static_cast<std::size_t>(info.stamp.size)
          : 0;
  for (;;) {
    // One byte more than expected, so that the end shows without growing the string.
    if (bytes.size() == have) bytes.resize(std::max(have + (std::size_t{1} << 16), expected + 1));
    std::size_t got = 0;
    if (const int err = files::Read(fd, bytes.data() + have, bytes.size() - have, got); err != 0)
      ThrowForErrno(err, false);
    if (got == 0) break;
    if (have + got > kMaxFileBytes) throw Failure(errnum::kOutOfMemory, Cause::kFileTooLarge);
    have += got;
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace

std::string ReadDatabaseBytes(const std::string& path, files::FileStamp* stamp) {
  files::Fd fd;
  if (const int err = files::OpenForReading(path, fd); err != 0) ThrowForErrno(err, false);
  files::FileInfo info;
  if (const int err = files::InfoOf(fd.get(), info); err != 0) ThrowForErrno(err, false);
  if (info.directory || info.pipeOrSocket)
    throw Failure(errnum::kPathFileAccess, Cause::kNotRegularFile);
  std::string bytes = ReadAll(fd.get(), info);
  fd.close();
  if (stamp) {
    // The size of what was read, which a file growing while it is read makes larger than its
    // size before: the check before a save compares the bytes' size and digest.
    *stamp = info.stamp;
    stamp->size = static_cast<std::int64_t>(bytes.size());
    stamp->digest = DigestOf(bytes);
  }
  return bytes;
}

namespace {

// A pipe may tell nothing of itself (on Windows it has no file information): it is read to its
// end in blocks then.
std::string ReadAllOf(int fd) {
  files::FileInfo info;
  if (files::InfoOf(fd, info) != 0) info = {};
  if (info.directory) throw Failure(errnum::kPathFileAccess, Cause::kNotRegularFile);
  return ReadAll(fd, info);
}

}  // namespace

std::string ReadDatabaseStream(const std::string& path) {
  files::Fd fd;
  if (const int err = files::OpenForReading(path, fd); err != 0) ThrowForErrno(err, false);
  return ReadAllOf(fd.get());
}

std::string ReadDatabaseStandardInput() {
  return ReadAllOf(files::kStandardInputFd);
}

files::FileStamp ReadDatabaseFile(const std::string& path, MonsterTable& table,
                                  const RowReadCallback& onRow) {
  table.clear();
  files::FileStamp stamp;
  ParseDatabase(ReadDatabaseBytes(path, &stamp), table, onRow);
  return stamp;
}

std::optional<files::FileStamp> StampOf(const std::string& path) {
  std::optional<files::FileStamp> now;
  try {
    ExamineTarget(path, std::nullopt, now);
  } catch (const Failure&) {
    return std::nullopt;
  }
  return now;
}

void ThrowForErrno(int err, bool writing) {
  // When writing, a missing entry can only be a missing folder on the way.
  if (writing && err == ENOENT) throw Failure(errnum::kPathNotFound);
  const int number = FailureNumberForErrno(err);
  if (!writing && number == errnum::kPermissionDenied)
    throw Failure(number, Cause::kReadNotPermitted);
  throw Failure(number);
}

int FailureNumberForErrno(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return errnum::kPermissionDenied;
    case ENOENT:
      return errnum::kFileNotFound;
    case ENOTDIR:
      return errnum::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
      return errnum::kDiskFull;
    case EIO:
      return errnum::kDeviceIo;
    default:
      return errnum::kPathFileAccess;
  }
}

}  // namespace mobstat::db
