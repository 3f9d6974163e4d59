#pragma once
// Writes JSON straight to a stream, so that a report of any size is never held whole. Commas
// between members and items are put in by the writer.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mobstat::cli {

// A JSON string literal of a UTF-8 text: quote, backslash and control characters escaped, bytes
// that are not valid UTF-8 as U+FFFD each, so the output is always valid JSON.
std::string JsonQuote(std::string_view utf8);

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The next member's name, inside an object.
  JsonWriter& key(std::string_view name);
  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(long long number);
  JsonWriter& value(int number) { return value(static_cast<long long>(number)); }
  JsonWriter& value(std::size_t number) { return value(static_cast<long long>(number)); }
  JsonWriter& value(const std::optional<std::string>& text);
  JsonWriter& null();

 private:
  void separate();

  std::ostream& out_;
  // Per open container: whether something was written in it yet.
  std::vector<bool> started_;
  bool afterKey_ = false;
};

// One field of a CSV line as RFC 4180 asks: quoted when it holds a comma, a quote or a line
// end, its quotes doubled.
std::string CsvField(std::string_view text);

}  // namespace mobstat::cli
