/*
 * Holds one print job of the evaluation view and drives the Qt print or preview dialog for it. The
 * constructor fixes the page count by mode and, for the deduction mode, computes the deduction
 * data and its texts up front, so PageCount, Title and DrawPage only read stored state afterwards.
 * RunPrintJob names the document after Title, limits the page range to 1 to PageCount, and both of
 * its paths end in PrintPages, which hands each page to DrawPage through PrintPageRange. The job
 * keeps references to the evaluation, texts and letterhead, so these must outlive it.
 */
#include "ui/evaluation/auswertung_print_job.h"

#include "core/db.h"
#include "eval/auswertung.h"
#include "eval/evaluate_work.h"
#include "reports/ausgleich_report.h"
#include "ui/print_pages.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace veltrona {
namespace {

// Every page of every mode is drawn in this one map mode.
constexpr MapMode kPrintMode = MapMode::LowMetric;

// The lambda captures the job by reference; the job must stay alive until PrintPageRange returns.
void PrintPages(const CAuswertungPrintJob& job, QPrinter& printer) {
    PrintPageRange(printer, job.PageCount(),
                   [&job](QPainter& painter, int page) { job.DrawPage(painter, page); });
}

} // namespace

CAuswertungPrintJob::CAuswertungPrintJob(CDb& db, const CAuswertung& evaluation, PrintMode mode,
                                         const SAuswertungTexts& texts, const SBriefkopf& briefkopf,
                                         const SAuswertungOptions& options)
    : m_evaluation(evaluation), m_mode(mode), m_texts(texts), m_briefkopf(briefkopf), m_options(options) {
    switch (mode) {
    case PrintMode::Ausgleich:
        // The compensation is always one page; DrawPage does not pass the page number on in this
        // mode.
        m_pageCount = 1;
        break;
    case PrintMode::Abzug: {
        // ComputeAbzug fills m_abzug before the page count is derived from its sections; the
        // currency text comes from the currency id in the deduction settings.
        ComputeAbzug(db, evaluation, m_abzug);
        m_deductionTexts.currency = db.GetWaehrungText(evaluation.Abzugsberechnung().Waehrungs_ID);
        m_deductionTexts.kopf = texts.kopf;
        m_pageCount = DeductionPageCount(DeductionSections(m_abzug, evaluation));
        break;
    }
    case PrintMode::Auswertung:
        m_pageCount = EvaluationPageCount(evaluation);
        break;
    }
}

const char* CAuswertungPrintJob::Title() const {
    switch (m_mode) {
    case PrintMode::Ausgleich:
        return "Ausgleichsberechnung";
    case PrintMode::Abzug:
        return "Abzugsberechnung";
    case PrintMode::Auswertung:
        break;
    }
    // Auswertung breaks out of the switch to this return, which also covers any value the switch
    // does not name.
    return "Auswertung";
}

void CAuswertungPrintJob::DrawPage(QPainter& painter, int page) const {
    switch (m_mode) {
    case PrintMode::Ausgleich:
        DrawCompensationPage({painter, kPrintMode}, m_evaluation, m_evaluation.Ausgleich(), m_texts.kopf,
                             m_briefkopf, m_options.ohneGeprueftAG, m_options.ohneAufgestelltAN);
        break;
    case PrintMode::Abzug:
        // Deduction and evaluation pages get the page number together with the page count fixed in
        // the constructor.
        DrawDeductionPage({painter, kPrintMode, page, m_pageCount}, m_evaluation, m_abzug, m_deductionTexts,
                          m_briefkopf);
        break;
    case PrintMode::Auswertung:
        DrawEvaluationPage({painter, kPrintMode, page, m_pageCount}, m_evaluation, m_texts, m_briefkopf,
                           m_options);
        break;
    }
}

PrintJobEnd RunPrintJob(const CAuswertungPrintJob& job, QPrinter& printer, bool preview, QWidget* parent,
                        bool& running) {
    printer.setDocName(QString::fromUtf8(job.Title()));
    // The range is set before either dialog opens, so the preview and the print dialog both start
    // with all pages.
    printer.setFromTo(1, job.PageCount());
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setObjectName("CAuswPreviewView");
        dialog.setWindowTitle(QString::fromUtf8(job.Title()));
        // Each time the preview asks for pages, all pages are drawn again into the printer it
        // gives.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&job](QPrinter* target) { PrintPages(job, *target); });
        // running is true only while the preview's event loop runs and is reset as soon as exec
        // returns.
        running = true;
        const int result = dialog.exec();
        running = false;
        // The preview closes with "accepted" only after printing from it.
        return result == QDialog::Accepted ? PrintJobEnd::Printed : PrintJobEnd::PreviewClosed;
    }
    QPrintDialog dialog(&printer, parent);
    // Keeps the page range the user can enter within 1 to PageCount.
    dialog.setMinMax(1, job.PageCount());
    if (dialog.exec() != QDialog::Accepted)
        return PrintJobEnd::Cancelled;
    // Printing happens only after the dialog is accepted; a cancelled dialog gives Cancelled
    // without drawing anything.
    PrintPages(job, printer);
    return PrintJobEnd::Printed;
}

} // namespace veltrona
