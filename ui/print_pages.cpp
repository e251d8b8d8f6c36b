/*
 * Sets up the A4 portrait page a report starts with, and draws a chosen range of pages through a
 * callback with one painter across all pages.
 */
#include "ui/print_pages.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace veltrona {

void SetReportPageLayout(QPrinter& printer) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                      QPageLayout::Millimeter));
}

void PrintPageRange(QPrinter& printer, int pageCount, const std::function<void(QPainter&, int)>& drawPage) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const bool all = printer.printRange() == QPrinter::AllPages;
    // With a range chosen, the pages are clamped to 1..pageCount: from 0 to 8 with 5 pages prints
    // pages 1 to 5.
    const int first = all ? 1 : std::max(1, printer.fromPage());
    const int last = all ? pageCount : std::min(pageCount, printer.toPage());
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage())
            break;
        drawPage(painter, page);
    }
    painter.end();
}

} // namespace veltrona
