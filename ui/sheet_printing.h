// Printing every measurement sheet of a construction work, as "Alle ausdrucken" and the
// selection view's print and preview commands do: the sheets one after another, each with
// its own pages.
#pragma once

#include "reports/druck.h"
#include "reports/sheet_report.h"

#include <string>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace veltrona {

class CDb;
class CSelection;

class CSheetPrintJob {
public:
    // selection (may be null) follows the pages: the sheet drawn becomes the selected one.
    CSheetPrintJob(CDb& db, int workId, const std::string& programFolder, CSelection* selection = nullptr);
    int PageCount() const { return m_pageCount; }
    // Draws page (from 1) of the job; the sheet it belongs to becomes the selected sheet.
    void DrawPage(QPainter& painter, int page);

private:
    CDb& m_db;
    CSelection* m_selection;
    std::vector<SSheetPageEntry> m_table;
    SBriefkopf m_briefkopf;
    SSheetReport m_report; // the sheet drawn last, kept while its pages follow
    int m_pageCount = 0;
};

// The print job's name.
inline constexpr const char* kSheetJobTitle = "Aufmassblatt";

// Shows the print dialog (or the preview) and prints; nothing when the work has no pages.
void PrintAllSheets(CDb& db, CSelection& selection, int workId, const std::string& programFolder,
                    QPrinter& printer, bool preview, QWidget* parent);

} // namespace veltrona
