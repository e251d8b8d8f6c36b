/*
 * Writes a multi-page report as PDF. Both WritePdf overloads make a QPdfWriter, one for a file
 * path and one for an open device, and hand it to Draw. Draw sets A4 at 600 dpi with 5 mm margins,
 * opens one painter and calls the page painter once per page.
 */
#include "reports/pdf_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace veltrona {

namespace {

bool Draw(QPdfWriter& writer, int pageCount, const std::function<void(QPainter&, int)>& draw,
          const QString& title, QPageLayout::Orientation orientation) {
    writer.setResolution(600);
    // The reports were laid out for a printer's printable area, a few millimetres inside the sheet.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("Veltrona 2.6.22"));
    if (!title.isEmpty())
        writer.setTitle(title);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 1; page <= pageCount; ++page) {
        // A new page is started only between pages, because the first one is the page that begin
        // opened; any failure stops at once and returns false.
        if (page > 1 && !writer.newPage())
            return false;
        draw(painter, page);
    }
    // The result tells whether ending the painter succeeded.
    return painter.end();
}

} // namespace

bool WritePdf(const QString& path, int pageCount, const std::function<void(QPainter&, int)>& draw,
              const QString& title, QPageLayout::Orientation orientation) {
    QPdfWriter writer(path);
    return Draw(writer, pageCount, draw, title, orientation);
}

bool WritePdf(QIODevice& device, int pageCount, const std::function<void(QPainter&, int)>& draw,
              const QString& title, QPageLayout::Orientation orientation) {
    QPdfWriter writer(&device);
    return Draw(writer, pageCount, draw, title, orientation);
}

} // namespace veltrona
