// The deduction printout "Ermittlung des Abzugs bei Unterschreitung der Einbaudicke": a first
// page with the billing unit prices, the deduction from the means and the total, then the
// single-value compensation and deduction sections, 49 lines of budget a page.
#pragma once

#include "eval/layer_orders.h"
#include "reports/druck.h"
#include "reports/report_page.h"

#include <string>
#include <vector>

class QPainter;

namespace veltrona {

class CAuswertung;
class CAbzug;

inline constexpr int kDeductionPageBudget = 49; // 63 grid rows less the 14 of header and title
inline constexpr int kCompensationSectionCost = 7;
inline constexpr int kDeductionSectionCost = 9;

// The page planner of the deduction printout: adds a section of lines to the running line
// total B and page total C.
void PlanSectionPages(int lines, int cost, bool repeat, int& B, int& C);

// One section of the later pages: the single-value compensation of TS1, TS2 or BS, or the
// single-value deductions of a deduction layer.
struct SAbzugSection {
    bool compensation = false;
    AbzugSchicht schicht = AbzugSchicht::TS1;
    int lines = 0;
};
// The sections in the order of the pages: compensation TS1, TS2, BS, then deductions TS1,
// TS2, BS, DS, Decke, Decke + TS; only selected layers with lines.
std::vector<SAbzugSection> DeductionSections(const CAbzug& abzug, const CAuswertung& evaluation);

// Part of a section on one page: lines first..last (from 0).
struct SSectionPart {
    int section = 0;
    int first = 0;
    int last = -1;
    bool continued = false; // the section began on an earlier page
    bool finished = false;  // the section ends on this page
};
// The section pages (from page 2), laid out with the budget rules the pages are drawn with.
std::vector<std::vector<SSectionPart>> LayoutDeductionSections(const std::vector<SAbzugSection>& sections);
// The page count of the printout: the first page plus the section pages.
int DeductionPageCount(const std::vector<SAbzugSection>& sections);

struct SAbzugTexts {
    std::string currency; // Waehrung of the deduction settings, written "[...]"
    SKopfDaten kopf;
};

void DrawDeductionPage(const SReportPage& at, const CAuswertung& evaluation, const CAbzug& abzug,
                       const SAbzugTexts& texts, const SBriefkopf& briefkopf);

} // namespace veltrona
