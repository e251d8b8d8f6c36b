/*
 * Prints every sheet of a work as one page sequence. The constructor totals the page counts from
 * the work's page table. DrawPage turns a job page into a sheet and a page within that sheet,
 * loads the sheet's report only when the sheet changes, and draws it. PrintAllSheets presets the
 * printer and sends either the preview or the print dialog through PrintPageRange to DrawPage.
 */
#include "ui/sheet_printing.h"

#include "core/db.h"
#include "core/selection.h"
#include "reports/report_data.h"
#include "ui/print_pages.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veltrona {

CSheetPrintJob::CSheetPrintJob(CDb& db, int workId, const std::string& programFolder, CSelection* selection)
    : m_db(db), m_selection(selection), m_table(SheetPageTable(db, workId)),
      m_briefkopf(LoadBriefkopf(programFolder)) {
    for (const SSheetPageEntry& entry : m_table)
        m_pageCount += entry.pages;
}

// before counts the pages of the sheets already skipped.
void CSheetPrintJob::DrawPage(QPainter& painter, int page) {
    int before = 0;
    for (const SSheetPageEntry& entry : m_table) {
        // Example: entries of 3 and 2 pages, page 5. The first entry is skipped because 5 > 0 + 3,
        // so before becomes 3. The second is taken because 5 is not more than 3 + 2, and it is
        // drawn as its page 2. A page beyond the total draws nothing.
        if (page > before + entry.pages) {
            before += entry.pages;
            continue;
        }
        if (m_selection)
            m_selection->SetSheetId(entry.sheetId);
        // The kept report serves every following page of the same sheet. If a load fails, this
        // page stays blank.
        if (m_report.sheet.Aufmassblatt_ID != entry.sheetId &&
            !LoadSheetReport(m_db, entry.sheetId, m_report))
            return;
        DrawSheetPage(painter, MapMode::HighMetric, m_report, m_briefkopf, SSheetOptions{}, page - before);
        return;
    }
}

namespace {

void PrintPages(CSheetPrintJob& job, QPrinter& printer) {
    PrintPageRange(printer, job.PageCount(),
                   [&job](QPainter& painter, int page) { job.DrawPage(painter, page); });
}

} // namespace

void PrintAllSheets(CDb& db, CSelection& selection, int workId, const std::string& programFolder,
                    QPrinter& printer, bool preview, QWidget* parent) {
    CSheetPrintJob job(db, workId, programFolder, &selection);
    if (job.PageCount() == 0)
        return;
    printer.setDocName(QString::fromLatin1(kSheetJobTitle));
    // The range starts out as the whole job.
    printer.setFromTo(1, job.PageCount());
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&job](QPrinter* target) { PrintPages(job, *target); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, job.PageCount());
    if (dialog.exec() == QDialog::Accepted)
        PrintPages(job, printer);
}

} // namespace veltrona
