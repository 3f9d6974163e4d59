#include "json.h"

#include "db/utf8.h"

namespace mobstat::drive::json {

std::string Quote(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(utf8.size() + 2);
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const std::size_t n = db::Utf8SequenceLength(utf8, i); n > 0) {
      out.append(utf8.substr(i, n));
      i += n;
      continue;
    } else {
      out += "\xEF\xBF\xBD";  // U+FFFD for this one byte
    }
    ++i;
  }
  out += '"';
  return out;
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

std::string Number(long long value) {
  return std::to_string(value);
}

Object& Object::add(std::string_view key, std::string_view valueJson) {
  if (!body_.empty()) body_ += ',';
  body_ += Quote(key);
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
