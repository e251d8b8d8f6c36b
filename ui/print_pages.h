// Printing a report's pages: those the print dialog chose, one after the other, on the page
// the page set-up chose.
#pragma once

#include <functional>

class QPainter;
class QPrinter;

namespace veltrona {

// Draws every page when the dialog chose all, else the pages of its range that exist, each
// through drawPage(painter, page) with pages counted from 1. Stops when the printer cannot
// begin a page.
// The page a printer starts with: A4 portrait inside a printer's usual printable margins, for
// which the reports were laid out. The page set-up may change paper and orientation later;
// the print jobs keep what it chose.
void SetReportPageLayout(QPrinter& printer);

void PrintPageRange(QPrinter& printer, int pageCount, const std::function<void(QPainter&, int)>& drawPage);

} // namespace veltrona
