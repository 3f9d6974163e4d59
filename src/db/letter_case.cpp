#include "db/letter_case.h"

namespace mobstat::db {

std::string FoldCase(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + ('a' - 'A'));
    } else if (c == 0xEF && i + 2 < out.size() && static_cast<unsigned char>(out[i + 1]) == 0xBC) {
      // U+FF21..U+FF3A (full-width A..Z) are EF BC A1..BA; their small forms U+FF41..U+FF5A
      // are EF BD 81..9A.
      auto c2 = static_cast<unsigned char>(out[i + 2]);
      if (c2 >= 0xA1 && c2 <= 0xBA) {
        out[i + 1] = static_cast<char>(0xBD);
        out[i + 2] = static_cast<char>(c2 - 0xA1 + 0x81);
      }
      i += 2;
    }
  }
  return out;
}

}  // namespace mobstat::db
