/*
 * Grid boundary lookup: indices clamp to the nearest boundary, and Proportional gives boundary i
 * at 100 percent and boundary i + d at 0.
 */
#include "reports/tabulator_array.h"

#include <algorithm>

namespace veltrona {

int CTabulatorArray::operator[](int i) const {
    if (m_pos.empty())
        return 0;
    return m_pos[static_cast<std::size_t>(std::clamp(i, 0, Count() - 1))];
}

int CTabulatorArray::Proportional(int i, int d, int percent) const {
    const int from = (*this)[i];
    return from - (100 - percent) * (from - (*this)[i + d]) / 100;
}

} // namespace veltrona
