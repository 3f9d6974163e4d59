#pragma once
// What the window's selectors and mode boxes show for a value of a coded column (size, race,
// element, mode), through the same decoding of the code box, which holds the value whole.

#include <optional>
#include <string>
#include <string_view>

namespace mobstat::cli {

bool IsCodedColumn(int column);

// The selector entry ("中", "動物", "水１"), or for the mode the captions of the ticked boxes
// joined with "+" ("移動+アクティブ"); none where the window does not decode the code, and for
// every other column.
std::optional<std::string> CodedMeaning(int column, std::string_view value);

}  // namespace mobstat::cli
