// The print jobs of the evaluation view: the evaluation in pages of 29 and then 28 lines,
// the one-page compensation, or the deduction with its section pages.
#pragma once

#include "edit/auswertung_view_settings.h"
#include "eval/abzug.h"
#include "reports/abzug_report.h"
#include "reports/auswertung_report.h"

#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace veltrona {

class CAuswertung;
class CDb;

class CAuswertungPrintJob {
public:
    // The deduction is computed here for the selected range, when the mode asks for it.
    CAuswertungPrintJob(CDb& db, const CAuswertung& evaluation, PrintMode mode, const SAuswertungTexts& texts,
                        const SBriefkopf& briefkopf, const SAuswertungOptions& options);
    PrintMode Mode() const { return m_mode; }
    int PageCount() const { return m_pageCount; }
    const char* Title() const;
    void DrawPage(QPainter& painter, int page) const;

private:
    const CAuswertung& m_evaluation;
    PrintMode m_mode;
    const SAuswertungTexts& m_texts;
    const SBriefkopf& m_briefkopf;
    SAuswertungOptions m_options;
    CAbzug m_abzug;
    SAbzugTexts m_deductionTexts;
    int m_pageCount = 1;
};

// Shows the print dialog and prints, or shows the preview (running tells the caller while it
// is open). Gives how the job ended.
PrintJobEnd RunPrintJob(const CAuswertungPrintJob& job, QPrinter& printer, bool preview, QWidget* parent,
                        bool& running);

} // namespace veltrona
