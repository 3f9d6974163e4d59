#include "db/json_writer.h"

#include <charconv>

#include "db/utf8.h"

namespace mobstat::db {

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

// Whether an ASCII byte stands for itself inside a JSON string.
constexpr bool Plain(unsigned char c) {
  return c >= 0x20 && c != '"' && c != '\\' && c != 0x7F;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;  // start of the bytes not yet appended that pass as they are
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80 && Plain(c)) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      if (const std::size_t n = Utf8SequenceLength(s, i); n > 0) {
        i += n;
        continue;
      }
    }
    out.append(s.data() + run, i - run);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c >= 0x80) {
          out += "\xEF\xBF\xBD";  // U+FFFD for this one byte
        } else {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        }
    }
    run = ++i;
  }
  out.append(s.data() + run, s.size() - run);
  out += '"';
}

std::string JsonQuote(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  AppendJsonString(out, utf8);
  return out;
}

JsonWriter::JsonWriter(std::ostream& out) : out_(out) {
  buffer_.reserve(kBlock + 1024);
}

JsonWriter::~JsonWriter() {
  // A stream that throws on failure has said so already at an explicit flush, or is being
  // unwound by another exception: a destructor must not throw again.
  try {
    flush();
  } catch (...) {
  }
}

bool JsonWriter::flush() {
  if (!buffer_.empty()) {
    if (out_) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
  return static_cast<bool>(out_);
}

void JsonWriter::written() {
  needComma_ = true;
  if (buffer_.size() >= kBlock) flush();
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  buffer_ += '{';
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  buffer_ += '}';
  written();
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  buffer_ += '[';
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  buffer_ += ']';
  written();
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  AppendJsonString(buffer_, name);
  buffer_ += ':';
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  AppendJsonString(buffer_, text);
  written();
  return *this;
}

JsonWriter& JsonWriter::value(long long number) {
  separate();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  buffer_.append(digits, end);
  written();
  return *this;
}

JsonWriter& JsonWriter::value(const std::optional<std::string>& text) {
  return text ? value(std::string_view(*text)) : null();
}

JsonWriter& JsonWriter::value(const std::optional<int>& number) {
  return number ? value(*number) : null();
}

JsonWriter& JsonWriter::boolean(bool value) {
  separate();
  buffer_ += value ? "true" : "false";
  written();
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  buffer_ += "null";
  written();
  return *this;
}

JsonWriter& JsonWriter::raw(std::string_view text) {
  buffer_ += text;
  if (buffer_.size() >= kBlock) flush();
  return *this;
}

}  // namespace mobstat::db
