/*
 * Loads one stored sheet as a report, with the letterhead from the program folder, and prints it.
 * This goes either through a preview dialog, which repaints on each request, or through the print
 * dialog limited to the report's pages. Both paths draw through DrawPages into the printer they
 * are handed.
 */
#include "ui/sheet/sheet_print.h"

#include "reports/report_data.h"
#include "ui/print_pages.h"
#include "ui/sheet_printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veltrona {

namespace {

void DrawPages(const SSheetReport& report, const SBriefkopf& briefkopf, const SSheetOptions& options,
               QPrinter& printer) {
    PrintPageRange(printer, report.pageCount, [&](QPainter& painter, int page) {
        DrawSheetPage(painter, MapMode::HighMetric, report, briefkopf, options, page);
    });
}

} // namespace

bool PrintSheet(CDb& db, int sheetId, const std::string& programFolder, const SSheetOptions& options,
                QPrinter& printer, bool preview, QWidget* parent) {
    SSheetReport report;
    if (!LoadSheetReport(db, sheetId, report))
        return false;
    const SBriefkopf briefkopf = LoadBriefkopf(programFolder);
    printer.setDocName(QString::fromLatin1(kSheetJobTitle));
    // The range is set before a dialog opens, so it starts on all pages: a 3-page sheet offers 1
    // to 3.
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
