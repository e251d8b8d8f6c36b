#include "ui/sheet/sheet_print.h"

#include "reports/report_data.h"
#include "ui/sheet_printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veltrona {

namespace {

void DrawPages(const SSheetReport& report, const SBriefkopf& briefkopf, const SSheetOptions& options,
               QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const bool all = printer.printRange() == QPrinter::AllPages;
    const int first = all ? 1 : std::max(1, printer.fromPage());
    const int last = all ? report.pageCount : std::min(report.pageCount, printer.toPage());
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage())
            break;
        DrawSheetPage(painter, MapMode::HighMetric, report, briefkopf, options, page);
    }
    painter.end();
}

} // namespace

bool PrintSheet(CDb& db, int sheetId, const std::string& programFolder, const SSheetOptions& options,
                QPrinter& printer, bool preview, QWidget* parent) {
    SSheetReport report;
    if (!LoadSheetReport(db, sheetId, report))
        return false;
    const SBriefkopf briefkopf = LoadBriefkopf(programFolder);
    printer.setDocName(QString::fromLatin1(kSheetJobTitle));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                      QPageLayout::Millimeter));
    printer.setFromTo(1, report.pageCount);
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&](QPrinter* target) { DrawPages(report, briefkopf, options, *target); });
        dialog.exec();
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, report.pageCount);
    if (dialog.exec() == QDialog::Accepted)
        DrawPages(report, briefkopf, options, printer);
    return true;
}

} // namespace veltrona
