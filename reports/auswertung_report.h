// The thickness evaluation report "Auswertung der Dickenmessung": printed in pages of 29 and
// then 28 lines with carry-over and subtotal rows, or drawn on the screen as one long page.
#pragma once

#include "reports/druck.h"
#include "reports/report_page.h"

#include <string>

class QPainter;

namespace veltrona {

class CAuswertung;
class CDb;

// What the report shows beside the evaluation itself.
struct SAuswertungTexts {
    std::string methodText;   // Messmethode of the construction work
    std::string gegenpolText; // counter pole of the construction work
    SKopfDaten kopf;
};
SAuswertungTexts LoadEvaluationTexts(CDb& db, const CAuswertung& evaluation);

struct SAuswertungOptions {
    bool markieren = false;         // colour problem values
    bool ohneGeprueftAG = false;    // option 1
    bool ohneAufgestelltAN = false; // option 2
    int shade = 200;
};

inline constexpr int kEvaluationFirstPageLines = 29;
inline constexpr int kEvaluationPageLines = 28;

// Lines of the selected range and the pages they take (at least one page).
int EvaluationLineCount(const CAuswertung& evaluation);
int EvaluationPageCount(const CAuswertung& evaluation);

void DrawEvaluationPage(const SReportPage& at, const CAuswertung& evaluation, const SAuswertungTexts& texts,
                        const SBriefkopf& briefkopf, const SAuswertungOptions& options);

// The screen form: one page holding every line of the selected range, 1850 units wide.
// EvaluationScreenRect gives the logical rectangle it needs (for the view's scroll size).
SLogicalRect EvaluationScreenRect(const CAuswertung& evaluation, MapMode mode);
void DrawEvaluationScreen(QPainter& painter, MapMode mode, const CAuswertung& evaluation,
                          const SAuswertungTexts& texts, const SBriefkopf& briefkopf,
                          const SAuswertungOptions& options, CTextLog* log = nullptr);
// The same page, drawing only what lies between fromY and toY (logical units measured down
// from the page's top edge), so that a window onto a long evaluation paints in time
// independent of its length. The first line drawn shows its station resolved, as on a page.
void DrawEvaluationScreenPart(QPainter& painter, MapMode mode, const CAuswertung& evaluation,
                              const SAuswertungTexts& texts, const SBriefkopf& briefkopf,
                              const SAuswertungOptions& options, int fromY, int toY, CTextLog* log = nullptr);

} // namespace veltrona
