#include "ui/work_sheet_printing.h"

#include "reports/work_sheet_report.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veltrona {

void PrintWorkSheet(CDb& db, int workId, QPrinter& printer, bool preview, QWidget* parent) {
    SWorkSheet sheet;
    if (workId < 0 || !LoadWorkSheet(db, workId, sheet))
        return;
    printer.setDocName(QString::fromLatin1(kWorkSheetJobTitle));
    const auto draw = [&sheet](QPrinter* target) {
        QPainter painter;
        if (painter.begin(target))
            DrawWorkSheet(painter, sheet);
    };
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, draw);
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        draw(&printer);
}

} // namespace veltrona
