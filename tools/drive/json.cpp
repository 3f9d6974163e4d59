/*
 * Puts JSON together by appending fragments. Keys are escaped in add, but values go in exactly as
 * given, so plain text has to pass through Quote first.
 */
#include "json.h"

#include "db/json_writer.h"

namespace mobstat::drive::json {

std::string Quote(std::string_view utf8) {
  return db::JsonQuote(utf8);
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

std::string Number(long long value) {
  return std::to_string(value);
}

Object& Object::add(std::string_view key, std::string_view valueJson) {
  // An empty body marks the first member, so commas fall only between members.
  if (!body_.empty()) body_ += ',';
  db::AppendJsonString(body_, key);
  body_ += ':';
  body_ += valueJson;
  return *this;
}

Array& Array::add(std::string_view valueJson) {
  if (!body_.empty()) body_ += ',';
  body_ += valueJson;
  return *this;
}

std::string StringArray(const std::vector<std::string>& texts) {
  Array array;
  for (const std::string& text : texts) array.add(Quote(text));
  return array.str();
}

}  // namespace mobstat::drive::json
