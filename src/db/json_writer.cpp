#include "db/json_writer.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "db/utf8.h"

namespace mobstat::db {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

// Whether an ASCII byte stands for itself inside a JSON string.
constexpr bool Plain(unsigned char c) {
  return c >= 0x20 && c != '"' && c != '\\' && c != 0x7F;
}

// The length of the run of plain ASCII bytes at s[i], eight bytes at a time while it lasts:
// most values are numbers, and their bytes need no look each.
std::size_t PlainRun(std::string_view s, std::size_t i) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const std::size_t start = i;
  while (i + 8 <= s.size()) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    // A byte below 0x20, a quote, a backslash, DEL (0x7F + 1 sets the high bit) or one with its
    // high bit set stops the run.
    const std::uint64_t below = (w - kOnes * 0x20) & ~w;
    const std::uint64_t q = w ^ (kOnes * '"');
    const std::uint64_t b = w ^ (kOnes * '\\');
    const std::uint64_t quote = (q - kOnes) & ~q;
    const std::uint64_t slash = (b - kOnes) & ~b;
    const std::uint64_t del = w + kOnes;
    if (((below | quote | slash | del | w) & kHigh) != 0) break;
    i += 8;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80 &&
         Plain(static_cast<unsigned char>(s[i])))
    ++i;
  return i - start;
}

// Writes the literal of `s` at `out`, which has room for MaxQuoted(s.size()) bytes; returns the
// end of what it wrote.
char* WriteJsonString(char* out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out++ = '"';
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80 && Plain(c)) {
      const std::size_t n = PlainRun(s, i);
      std::memcpy(out, s.data() + i, n);
      out += n;
      i += n;
      continue;
    }
    if (c >= 0x80) {
      if (const std::size_t n = Utf8SequenceLength(s, i); n > 0) {
        std::memcpy(out, s.data() + i, n);
        out += n;
        i += n;
        continue;
      }
      std::memcpy(out, "\xEF\xBF\xBD", 3);  // U+FFFD for this one byte
      out += 3;
      ++i;
      continue;
    }
    *out++ = '\\';
    switch (c) {
      case '"':
      case '\\':
        *out++ = static_cast<char>(c);
        break;
      case '\n':
        *out++ = 'n';
        break;
      case '\r':
        *out++ = 'r';
        break;
      case '\t':
        *out++ = 't';
        break;
      default:
        std::memcpy(out, "u00", 3);
        out[3] = kHex[c >> 4];
        out[4] = kHex[c & 0xF];
        out += 5;
    }
    ++i;
  }
  *out++ = '"';
  return out;
}

// The most a literal of n bytes takes: six bytes a byte (\u00XX), and the quotes.
constexpr std::size_t MaxQuoted(std::size_t n) {
  return 6 * n + 2;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view s) {
  const std::size_t old = out.size();
  out.resize(old + MaxQuoted(s.size()));
  char* const begin = out.data() + old;
  out.resize(old + static_cast<std::size_t>(WriteJsonString(begin, s) - begin));
}

std::string JsonQuote(std::string_view utf8) {
  std::string out;
  AppendJsonString(out, utf8);
  return out;
}

JsonWriter::JsonWriter(std::ostream& out)
    : out_(out), block_(new char[kBlock]), capacity_(kBlock), end_(block_.get()) {}

JsonWriter::~JsonWriter() {
  // A stream that throws on failure has said so already at an explicit flush, or is being
  // unwound by another exception: a destructor must not throw again.
  try {
    flush();
  } catch (...) {
  }
}

bool JsonWriter::flush() {
  const std::size_t used = static_cast<std::size_t>(end_ - block_.get());
  end_ = block_.get();
  if (used > 0 && out_) out_.write(block_.get(), static_cast<std::streamsize>(used));
  return static_cast<bool>(out_);
}

char* JsonWriter::grow(std::size_t bytes) {
  flush();
  if (bytes > capacity_) {
    // One value larger than a block: a block that holds it.
    block_.reset(new char[bytes]);
    capacity_ = bytes;
    end_ = block_.get();
  }
  return end_;
}

void JsonWriter::put(char c) {
  char* at = room(1);
  *at++ = c;
  end_ = at;
}

void JsonWriter::putText(std::string_view text) {
  char* at = room(text.size());
  std::memcpy(at, text.data(), text.size());
  end_ = at + text.size();
}

JsonWriter& JsonWriter::beginObject() {
  char* at = separated(1);
  *at++ = '{';
  end_ = at;
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  put('}');
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  char* at = separated(1);
  *at++ = '[';
  end_ = at;
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  put(']');
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  char* at = WriteJsonString(separated(MaxQuoted(name.size()) + 1), name);
  *at++ = ':';
  end_ = at;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  written(WriteJsonString(separated(MaxQuoted(text.size())), text));
  return *this;
}

JsonWriter& JsonWriter::value(long long number) {
  char* at = separated(24);
  written(std::to_chars(at, at + 24, number).ptr);
  return *this;
}

JsonWriter& JsonWriter::value(const std::optional<std::string>& text) {
  return text ? value(std::string_view(*text)) : null();
}

JsonWriter& JsonWriter::value(const std::optional<int>& number) {
  return number ? value(*number) : null();
}

JsonWriter& JsonWriter::boolean(bool value) {
  const std::string_view text = value ? "true" : "false";
  char* at = separated(text.size());
  std::memcpy(at, text.data(), text.size());
  written(at + text.size());
  return *this;
}

JsonWriter& JsonWriter::null() {
  char* at = separated(4);
  std::memcpy(at, "null", 4);
  written(at + 4);
  return *this;
}

JsonWriter& JsonWriter::raw(std::string_view text) {
  putText(text);
  return *this;
}

}  // namespace mobstat::db
