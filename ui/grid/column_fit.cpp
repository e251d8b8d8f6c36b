/*
 * Shares a row's width among its columns. When the preferred widths fit, the stretch column takes
 * the surplus. When they do not, each column gives up part of its room above its minimum, in
 * proportion to that room, and the cuts add up exactly to the shortfall or to all the room there
 * is.
 */
#include "ui/grid/column_fit.h"

#include <algorithm>
#include <numeric>

namespace veltrona {

std::vector<int> FitColumnWidths(const std::vector<int>& preferred, const std::vector<int>& minimum,
                                 int available, int stretchColumn) {
    std::vector<int> widths = preferred;
    const int total = std::accumulate(preferred.begin(), preferred.end(), 0);
    if (available >= total) {
        if (stretchColumn >= 0 && stretchColumn < static_cast<int>(widths.size()))
            widths[static_cast<size_t>(stretchColumn)] += available - total;
        return widths;
    }
    std::vector<int> slack(preferred.size(), 0);
    for (size_t column = 0; column < preferred.size(); ++column) {
        const int least =
            column < minimum.size() ? std::min(minimum[column], preferred[column]) : preferred[column];
        slack[column] = std::max(0, preferred[column] - least);
    }
    const long long totalSlack = std::accumulate(slack.begin(), slack.end(), 0LL);
    // The cut is capped by the room there is; past that cap the columns stay at their minimums and
    // the sum ends up wider than available.
    const long long deficit = std::min<long long>(total - available, totalSlack);
    if (totalSlack == 0)
        return widths;
    // Shares by running sums, so that the rounding leaves no pixel over or missing.
    long long slackBefore = 0;
    for (size_t column = 0; column < preferred.size(); ++column) {
        // Example: preferred 100, 80, 60, minimum 60, 80, 30, available 200. Then slack is 40, 0,
        // 30 and the deficit is 40. The running takes are 22, 22, 40, so the cuts are 22, 0, 18
        // and the widths 78, 80, 42, summing to 200.
        const long long takenBefore = deficit * slackBefore / totalSlack;
        slackBefore += slack[column];
        const long long takenUpTo = deficit * slackBefore / totalSlack;
        widths[column] -= static_cast<int>(takenUpTo - takenBefore);
    }
    return widths;
}

} // namespace veltrona
