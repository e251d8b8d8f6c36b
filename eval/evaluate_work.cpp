/*
 * Runs the steps of a work evaluation in a fixed order: build the evaluation, optionally select a
 * billing area and rebuild the compensation, then optionally compute the deduction. The deduction
 * is therefore always computed on the final range and compensation.
 */
#include "eval/evaluate_work.h"

#include "eval/abzug.h"
#include "eval/auswertung.h"

namespace veltrona {

bool SelectRange(CDb& db, CAuswertung& auswertung, const SRangeChoice& choice) {
    // The selection counts only if the call succeeds and the area actually selected is the one
    // asked for.
    const bool selected =
        auswertung.SelectBillingArea(db, choice.areaId) && auswertung.AbrBerId() == choice.areaId;
    // The rebuild runs even when the selection failed, on whatever range ended up selected.
    if (choice.rebuildCompensation)
        auswertung.BuildAusgleich();
    return selected;
}

void ComputeAbzug(CDb& db, const CAuswertung& auswertung, CAbzug& abzug) {
    abzug.Compute(auswertung, auswertung.Abzugsberechnung(),
                  FlaechenAusDb(db, auswertung.Bauleistung().Bauleistung_ID));
}

EvaluateStatus EvaluateWork(CDb& db, int workId, const SRangeChoice& choice, CAuswertung& auswertung,
                            CAbzug* abzug) {
    if (!auswertung.BuildEvaluation(db, workId))
        return EvaluateStatus::NoWork;
    // The whole work is selected with the build; only an area changes the range.
    if ((choice.areaId >= 0 || choice.rebuildCompensation) && !SelectRange(db, auswertung, choice))
        return EvaluateStatus::NoArea;
    if (abzug != nullptr)
        ComputeAbzug(db, auswertung, *abzug);
    return EvaluateStatus::Ok;
}

} // namespace veltrona
