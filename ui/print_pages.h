// Printing a report's pages: those the print dialog chose, one after the other.
#pragma once

#include <functional>

class QPainter;
class QPrinter;

namespace veltrona {

// Draws every page when the dialog chose all, else the pages of its range that exist, each
// through drawPage(painter, page) with pages counted from 1. Stops when the printer cannot
// begin a page.
void PrintPageRange(QPrinter& printer, int pageCount, const std::function<void(QPainter&, int)>& drawPage);

} // namespace veltrona
