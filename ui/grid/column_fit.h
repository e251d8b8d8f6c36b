// How a grid's columns share the width it has: each column has the width it prefers and the
// least it can show its content in; a narrow window takes from the columns that have room to
// spare, so that the whole row stays in view without scrolling sideways as long as it can.
#pragma once

#include <vector>

namespace veltrona {

// The widths of the columns for the available width. When the preferred widths fit, they are
// kept and stretchColumn takes what is left over; otherwise every column gives up the same
// share of what it has above its minimum, and none goes below it (then the sum is wider than
// available and the grid scrolls). minimum may be shorter than preferred: missing minimums are
// the preferred widths; a minimum above the preferred width counts as the preferred width.
std::vector<int> FitColumnWidths(const std::vector<int>& preferred, const std::vector<int>& minimum,
                                 int available, int stretchColumn);

} // namespace veltrona
