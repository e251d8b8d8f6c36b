// The one way every caller evaluates a construction work: the evaluation view, the printouts
// and the machine-readable output build the evaluation, select the range, keep or rebuild the
// compensation and compute the deduction through here, so that a billing area gives the same
// figures wherever it is asked for.
#pragma once

namespace veltrona {

class CAbzug;
class CAuswertung;
class CDb;

// Which range of the work is evaluated, and what becomes of the compensation.
struct SRangeChoice {
    int areaId = -1; // a billing area of the work; -1: the whole work
    // Selecting a range narrows the lines and recomputes their sums, means and counts, but the
    // compensation (row F, the billing thicknesses, and the deduction computed on them) stays
    // the one built with the evaluation. Set, the compensation is built again from the range's
    // means, as confirming the compensation dialog on that range would; nothing is stored.
    bool rebuildCompensation = false;
};

enum class EvaluateStatus {
    Ok,
    NoWork, // the construction work cannot be read
    NoArea, // the billing area is not one of the work's
};

// Selects the range in a built evaluation. An area that is not one of the work's selects the
// whole work and gives false.
bool SelectRange(CDb& db, CAuswertung& auswertung, const SRangeChoice& choice);

// The deduction of the selected range with the evaluation's deduction settings and the
// partial areas stored with the work's measuring points.
void ComputeAbzug(CDb& db, const CAuswertung& auswertung, CAbzug& abzug);

// Builds the evaluation of the work, selects the range and, when abzug is given, computes the
// deduction.
EvaluateStatus EvaluateWork(CDb& db, int workId, const SRangeChoice& choice, CAuswertung& auswertung,
                            CAbzug* abzug = nullptr);

} // namespace veltrona
