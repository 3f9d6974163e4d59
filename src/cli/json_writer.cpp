/*
 * Escapes text for JSON and CSV, and streams JSON token by token. Commas come from a stack with
 * one flag for each open container, so begin and end calls must pair up, and each key must be
 * followed by one value or container.
 */
#include "cli/json_writer.h"

#include <cstdio>

#include "db/utf8.h"

namespace mobstat::cli {

std::string JsonQuote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      const std::size_t n = db::Utf8SequenceLength(s, i);
      if (n == 0) {
        // Only the one bad byte is replaced, so valid text right after it survives.
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(s, i, n);
        i += n;
      }
      continue;
    }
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
        if (u < 0x20 || u == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", u);
          out += buf;
        } else {
          out += c;
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

// For {"a":1,"b":2}, key a finds the flag unset and sets it, value 1 only clears afterKey_, and
// key b writes the comma.
void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!started_.empty()) {
    if (started_.back()) out_ << ',';
    started_.back() = true;
  }
}

JsonWriter& JsonWriter::beginObject() {
  // Must run before the push: the comma belongs to the parent, not to the new container.
  separate();
  out_ << '{';
  started_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ << '}';
  started_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ << '[';
  started_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ << ']';
  started_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  out_ << JsonQuote(name) << ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  out_ << JsonQuote(text);
  return *this;
}

JsonWriter& JsonWriter::value(long long number) {
  separate();
  out_ << number;
  return *this;
}

JsonWriter& JsonWriter::value(const std::optional<std::string>& text) {
  return text ? value(std::string_view(*text)) : null();
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ << "null";
  return *this;
}

std::string CsvField(std::string_view text) {
  // a"b becomes "a""b"; an empty field stays empty, without quotes.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace mobstat::cli
