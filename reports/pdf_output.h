// PDF output of a report: A4 (portrait unless asked otherwise) with the printable margins of a
// common printer, one call of the page painter per page, fonts embedded.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QIODevice;
class QPainter;

namespace veltrona {

// draw(painter, page) paints page (from 1) on a fresh page. Gives false when the file cannot
// be written.
bool WritePdf(const QString& path, int pageCount, const std::function<void(QPainter&, int)>& draw,
              const QString& title = QString(), QPageLayout::Orientation orientation = QPageLayout::Portrait);
// The same into an open device, for callers that put the file in place themselves.
bool WritePdf(QIODevice& device, int pageCount, const std::function<void(QPainter&, int)>& draw,
              const QString& title = QString(), QPageLayout::Orientation orientation = QPageLayout::Portrait);

} // namespace veltrona
