/*
 * Prints the work sheet report for a construction work. The sheet data is loaded once and then
 * drawn by the preview or by the print dialog, and the caller learns whether it was printed.
 */
#include "ui/work_sheet_printing.h"

#include "reports/work_sheet_report.h"
#include "ui/page_setup_dialog.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veltrona {

bool PrintWorkSheet(CDb& db, int workId, QPrinter& printer, bool preview, QWidget* parent) {
    SWorkSheet sheet;
    // Nothing is shown when the work cannot be loaded.
    if (workId < 0 || !LoadWorkSheet(db, workId, sheet))
        return false;
    printer.setDocName(QString::fromLatin1(kWorkSheetJobTitle));
    // The sheet is captured by reference. This holds only because both dialogs run modally inside
    // this function.
    const auto draw = [&sheet](QPrinter* target) {
        QPainter painter;
        if (painter.begin(target))
            DrawWorkSheet(painter, sheet);
    };
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        // Links the dialog to the page setup dialog for this printer before the preview starts
        // painting.
        UsePageSetupIn(dialog, printer);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, draw);
        // The preview closes with "accepted" only after printing from it.
        return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    draw(&printer);
    return true;
}

} // namespace veltrona
