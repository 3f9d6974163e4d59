#pragma once
// Fields of the program's CSV texts (the command line's reports, the list of differences'
// export): the one place where a value is made a CSV field.

#include <string>
#include <string_view>

namespace mobstat::db {

// Appends one field as RFC 4180 asks: quoted when it holds a comma, a double quote, CR or LF,
// its double quotes doubled. Bytes that are not valid UTF-8 become U+FFFD each, so the text stays
// valid UTF-8; everything else (tab, DEL, other control characters) passes as it is.
void AppendCsvField(std::string& out, std::string_view utf8);
std::string CsvField(std::string_view utf8);

}  // namespace mobstat::db
