#pragma once
// JSON for the program's reports and the driver's lines: the one place where strings are escaped
// for JSON, and a writer that streams a document of any size without holding it whole.

#include <cstddef>
#include <cstring>
#include <memory>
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
  // The same for a name written in the program as a literal: such names are plain ASCII
  // (letters and digits), copied as they are without a look at each byte. Most of a large
  // report's members are these.
  template <std::size_t N>
  JsonWriter& key(const char (&name)[N]) {
    char* at = separated(N + 2);
    *at = '"';
    std::memcpy(at + 1, name, N - 1);
    at[N] = '"';
    at[N + 1] = ':';
    end_ = at + N + 2;
    return *this;
  }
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
  // Made-up JSON for the parts of a large report that repeat: `text` begins an object and ends
  // with a member's name and its colon (`{"column":4,"label":"Lv","original":`), written where
  // an item begins; the next call writes that member's value.
  JsonWriter& openObjectWith(std::string_view text) {
    char* at = separated(text.size());
    std::memcpy(at, text.data(), text.size());
    end_ = at + text.size();
    return *this;
  }
  // `text` ends the object after a value: further members and the closing brace
  // (`,"note":null}`).
  JsonWriter& closeObjectWith(std::string_view text) {
    char* at = room(text.size());
    std::memcpy(at, text.data(), text.size());
    written(at + text.size());
    return *this;
  }
  // Hands the buffered text to the stream; false when the stream has failed.
  bool flush();

 private:
  // Room for `bytes` more at end_, the block handed to the stream first when it is full.
  char* room(std::size_t bytes) {
    return static_cast<std::size_t>(end_ - block_.get()) + bytes <= capacity_ ? end_ : grow(bytes);
  }
  char* grow(std::size_t bytes);
  // Room, and the comma before a member or an item when one came before it in its container.
  char* separated(std::size_t bytes) {
    char* at = room(bytes + 1);
    if (needComma_) *at++ = ',';
    needComma_ = false;
    return at;
  }
  void put(char c);
  void putText(std::string_view text);
  void written(char* end) {
    end_ = end;
    needComma_ = true;
  }

  std::ostream& out_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_;
  char* end_;  // the end of the text not yet handed to the stream
  bool needComma_ = false;
};

}  // namespace mobstat::db
