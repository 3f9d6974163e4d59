#pragma once
// Letter case folded where texts are compared with letter case ignored.

#include <string>
#include <string_view>

namespace mobstat::db {

// ASCII letters and their full-width forms in their small form; everything else as it is.
std::string FoldCase(std::string_view text);

}  // namespace mobstat::db
