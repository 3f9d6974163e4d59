#include "db/db_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>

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

// The bytes of one field: those inside the quotes (or the whole bare field) and, for a quoted
// field, what stood after the closing quote.
struct FieldBytes {
  std::string_view main;
  std::string_view after;
};

// Splits the file into fields on bytes alone: comma, double quote, CR and LF never occur inside
// a double-byte character, so no field boundary depends on decoding.
class FieldScanner {
 public:
  explicit FieldScanner(std::string_view bytes) : s_(bytes) {}

  bool atEnd() const { return pos_ == s_.size(); }
  std::size_t position() const { return pos_; }

  FieldBytes next() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    if (atEnd()) throw Failure(errnum::kEndOfFileInRecord);
    FieldBytes field;
    if (s_[pos_] == '"') {
      ++pos_;
      field.main = scanUntil([](ByteClass c) { return c == kQuote || c == kLineEnd; });
      if (pos_ < s_.size() && s_[pos_] == '"') {
        ++pos_;
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
        field.after = scanUntil([](ByteClass c) { return c == kComma || c == kLineEnd; });
      }
    } else {
      field.main = scanUntil([](ByteClass c) { return c == kComma || c == kLineEnd; });
    }
    consumeSeparator();
    return field;
  }

 private:
  template <typename Stop>
  std::string_view scanUntil(Stop stop) {
    const std::size_t start = pos_;
    while (pos_ < s_.size() && !stop(ClassOf(s_[pos_]))) ++pos_;
    return s_.substr(start, pos_ - start);
  }

  void consumeSeparator() {
    if (atEnd()) return;
    const char c = s_[pos_++];
    if (c == '\r' && pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

void StoreField(MonsterTable& table, int row, int column, const FieldBytes& field) {
  if (field.after.empty()) {
    table.setReadBytes(row, column, field.main);  // decoded straight into the table
    return;
  }
  std::string joined;
  joined.reserve(field.main.size() + field.after.size());
  joined.append(field.main).append(field.after);
  table.setReadBytes(row, column, joined);
}

// ---- Writing --------------------------------------------------------------------------------

bool BareHolds(std::string_view v) {
  if (!v.empty() && (v.front() == ' ' || v.front() == '"')) return false;
  for (char c : v) {
    const ByteClass k = ClassOf(c);
    if (k == kComma || k == kLineEnd) return false;
  }
  return true;
}

bool QuotedHolds(std::string_view v) {
  for (char c : v) {
    const ByteClass k = ClassOf(c);
    if (k == kQuote || k == kLineEnd) return false;
  }
  return true;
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
    const bool bare = BareHolds(v);
    const bool quoted = QuotedHolds(v);
    if (quoteFirst ? quoted : bare) return quoteFirst;
    if (quoteFirst ? bare : quoted) return !quoteFirst;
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

// Appends a row's line to `out`, each value's bytes written straight into it.
void AppendLine(std::string& out, const MonsterTable& table, int row, bool quoteName) {
  for (int column = 1; column <= kColumnCount; ++column) {
    if (column > 1) out += ',';
    const std::size_t start = out.size();
    if (const std::string* bytes = table.fileBytes(row, column))
      out += *bytes;
    else
      cp932::EncodeAppend(out, table.value(row, column));
    FormField(out, start, quoteName && column == 3);
  }
  out += "\r\n";
}

std::string Line(const MonsterTable& table, int row, bool quoteName) {
  std::string line;
  AppendLine(line, table, row, quoteName);
  return line;
}

// About one record a line; a record takes at least 29 bytes, which bounds the guess for a file
// of little but line ends.
std::size_t ExpectedRecords(std::string_view bytes) {
  const auto lines = static_cast<std::size_t>(std::max(
      std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r')));
  return std::min(lines + 1, bytes.size() / kColumnCount + 1);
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
  while (!scanner.atEnd()) {
    if (rowStarts) rowStarts->push_back(scanner.position());
    const int row = table.addRow();
    for (int column = 1; column <= kColumnCount; ++column) {
      StoreField(table, row, column, scanner.next());
    }
    if (onRow) onRow(row);
  }
}

void AppendSavedLine(std::string& out, const MonsterTable& table, int row) {
  AppendLine(out, table, row, true);
}

std::string SavedLine(const MonsterTable& table, int row) {
  return Line(table, row, true);
}

std::string AppendedLine(const MonsterTable& table, int row) {
  return Line(table, row, false);
}

std::string ReadDatabaseBytes(const std::string& path, files::FileStamp* stamp) {
  files::Fd fd;
  if (const int err = files::OpenForReading(path, fd); err != 0) ThrowForErrno(err, false);
  files::FileInfo info;
  if (const int err = files::InfoOf(fd.get(), info); err != 0) ThrowForErrno(err, false);
  if (info.directory || info.pipeOrSocket) throw Failure(errnum::kPathFileAccess);

  std::string bytes;
  if (info.regular && static_cast<std::uint64_t>(info.stamp.size) <= kMaxFileBytes)
    bytes.reserve(static_cast<std::size_t>(info.stamp.size));
  std::vector<char> buffer(1 << 16);
  for (;;) {
    std::size_t got = 0;
    if (const int err = files::Read(fd.get(), buffer.data(), buffer.size(), got); err != 0)
      ThrowForErrno(err, false);
    if (got == 0) break;
    if (bytes.size() + got > kMaxFileBytes) throw Failure(errnum::kOutOfMemory);
    bytes.append(buffer.data(), got);
  }
  fd.close();
  if (stamp) *stamp = info.stamp;
  return bytes;
}

files::FileStamp ReadDatabaseFile(const std::string& path, MonsterTable& table,
                                  const RowReadCallback& onRow) {
  table.clear();
  files::FileStamp stamp;
  ParseDatabase(ReadDatabaseBytes(path, &stamp), table, onRow);
  return stamp;
}

std::optional<files::FileStamp> StampOf(const std::string& path) {
  files::FileInfo info;
  if (files::InfoAt(path, info) != 0) return std::nullopt;
  return info.stamp;
}

void ThrowForErrno(int err, bool writing) {
  // When writing, a missing entry can only be a missing folder on the way.
  if (writing && err == ENOENT) throw Failure(errnum::kPathNotFound);
  throw Failure(FailureNumberForErrno(err));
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
