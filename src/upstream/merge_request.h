#pragma once
// What the merge dialog is asked and what its answer means for the merge.

#include <vector>

#include "merge/merge.h"
#include "ui/host.h"

namespace mobstat::upstream {

// The plan as the dialog shows it: the conflicts in plan order, the original data's pages, the
// columns by their labels.
ui::MergeRequest RequestOf(const merge::Plan& plan, const merge::Tables& tables);

// The dialog's choice for each conflict; one it left out stays the edit's.
std::vector<merge::Side> ChoicesOf(const ui::MergeAnswer& answer, std::size_t conflicts);

}  // namespace mobstat::upstream
