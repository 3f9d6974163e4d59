#pragma once
// JSON for the program's reports and the driver's lines: the one place where strings are escaped
// for JSON, and a writer that streams a document of any size without holding it whole.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace mobstat::db {

// Appends a JSON string literal of a UTF-8 text: quote and backslash escaped, tab, CR and LF as
// \t, \r and \n, the other control characters and DEL as \u00XX; bytes that are not valid UTF-8
// become U+FFFD each, so the output is always valid JSON and valid UTF-8.
void AppendJsonString(std::string& out, std::string_view utf8);
std::string JsonQuote(std::string_view utf8);

// Writes one JSON document to a stream in large blocks (so that the stream's own overhead does
// not count per token); commas between members and items are put in by the writer. The caller
// nests the calls rightly (a key only inside an object, then exactly one value).
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out);
  // Hands what is left to the stream.
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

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
  JsonWriter& value(const std::optional<int>& number);
  JsonWriter& boolean(bool value);
  JsonWriter& null();
  // Text put in as it stands: a line end after the document.
  JsonWriter& raw(std::string_view text);
  // Hands the buffered text to the stream; false when the stream has failed.
  bool flush();

 private:
  void separate() {
    if (needComma_) buffer_ += ',';
    needComma_ = false;
  }
  void written();

  std::ostream& out_;
  std::string buffer_;
  bool needComma_ = false;
};

}  // namespace mobstat::db
