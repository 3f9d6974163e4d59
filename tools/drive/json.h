#pragma once
// The driver's output lines: values are built as JSON text fragments and put together with
// Object and Array; strings are escaped by the program's one JSON escaping (db/json_writer.h).

#include <string>
#include <string_view>
#include <vector>

namespace mobstat::drive::json {

// A JSON string literal of a UTF-8 text, as db::JsonQuote makes it.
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
