/*
 * Decodes a coded column's value into the words shown for it, using the db lookups for size, race
 * and element and a bit test per box for the mode.
 */
#include "cli/coded_meaning.h"

#include "db/codes.h"
#include "db/columns.h"

namespace mobstat::cli {

bool IsCodedColumn(int column) {
  // Relies on the four coded columns being numbered in one run from size to mode.
  return column >= db::colSize && column <= db::colMode;
}

std::optional<std::string> CodedMeaning(int column, std::string_view value) {
  if (!IsCodedColumn(column)) return std::nullopt;
  const std::string_view box = value;
  switch (column) {
    case db::colSize:
      if (const auto p = db::SizePositionOfCode(box))
        return std::string(db::SizeEntries()[static_cast<std::size_t>(*p)]);
      return std::nullopt;
    case db::colRace:
      if (const auto p = db::RacePositionOfCode(box))
        return std::string(db::RaceEntries()[static_cast<std::size_t>(*p)]);
      return std::nullopt;
    case db::colElement:
      if (const auto p = db::ElementPositionOfCode(box))
        return db::ElementEntries()[static_cast<std::size_t>(*p)];
      return std::nullopt;
    // After the check at the top, only the mode column is left for this case.
    default: {
      const auto mode = db::ModeValueOfCode(box);
      if (!mode) return std::nullopt;
      std::string captions;
      for (int k = 0; k < 7; ++k) {
        if (!db::ModeBoxTicked(*mode, k)) continue;
        if (!captions.empty()) captions += "+";
        captions += db::kModeCaptions[static_cast<std::size_t>(k)];
      }
      // A mode that decodes but ticks no box gives an empty text, which is not the same as none.
      return captions;
    }
  }
}

}  // namespace mobstat::cli
