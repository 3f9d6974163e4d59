#pragma once
// A small JSON writer for the driver's output lines. Values are built as JSON text fragments
// and put together with Object and Array; Quote is the one place where strings are escaped.

#include <string>
#include <string_view>
#include <vector>

namespace mobstat::drive::json {

// A JSON string literal of a UTF-8 text. Quote, backslash and control characters are escaped
// (CR as \r, LF as \n, the rest as \u00XX); other characters pass through as UTF-8. Bytes that
// are not valid UTF-8 become U+FFFD each, so the output line is always valid JSON.
std::string Quote(std::string_view utf8);

std::string Bool(bool value);
std::string Number(long long value);
inline const std::string kNull = "null";

// An object whose members keep the order they were added in.
class Object {
 public:
  Object& add(std::string_view key, std::string_view valueJson);
  std::string str() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

class Array {
 public:
  Array& add(std::string_view valueJson);
  std::string str() const { return "[" + body_ + "]"; }

 private:
  std::string body_;
};

std::string StringArray(const std::vector<std::string>& texts);

}  // namespace mobstat::drive::json
