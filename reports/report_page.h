// Where one page of a report is drawn: the painter with its mapping, which page of how many,
// and the log in which a caller (the tests) finds the texts as drawn.
#pragma once

#include "reports/format_text.h"

class QPainter;

namespace veltrona {

struct SReportPage {
    QPainter& painter;
    MapMode mode = MapMode::LowMetric;
    int page = 1; // from 1
    int pageCount = 1;
    CTextLog* log = nullptr;
};

} // namespace veltrona
