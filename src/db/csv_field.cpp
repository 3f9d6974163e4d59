#include "db/csv_field.h"

#include "db/utf8.h"

namespace mobstat::db {

void AppendCsvField(std::string& out, std::string_view s) {
  const bool quoted = s.find_first_of(",\"\r\n") != std::string_view::npos;
  if (quoted) out += '"';
  std::size_t run = 0;  // start of the bytes not yet appended that pass as they are
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      if (const std::size_t n = Utf8SequenceLength(s, i); n > 0) {
        i += n;
        continue;
      }
      out.append(s.data() + run, i - run);
      out += "\xEF\xBF\xBD";
      run = ++i;
      continue;
    }
    if (c == '"') {
      out.append(s.data() + run, i + 1 - run);  // the quote, then its double
      run = i;
    }
    ++i;
  }
  out.append(s.data() + run, s.size() - run);
  if (quoted) out += '"';
}

std::string CsvField(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  AppendCsvField(out, utf8);
  return out;
}

}  // namespace mobstat::db
