// CAbzug: the deduction calculation of one evaluated range — billing unit prices, the
// billing lines with their single-value compensation, the deduction from the single values
// and from the mean, the larger of the two per layer and the total. Every result is held
// as the text the wizard shows and the printout prints.
#pragma once

#include "core/records.h"
#include "eval/abrechnungszeile.h"
#include "eval/auswertung.h"
#include "eval/grid_figures.h"

#include <functional>
#include <string>
#include <vector>

namespace veltrona {

class CDb;

// The deduction settings of a work without a stored row: single-value compensation only from
// the layer directly above, currency 255, everything else 0.
CAbzugsberechnung NewAbzugsberechnung(int workId);
// The stored settings of the work, or NewAbzugsberechnung when it has none.
CAbzugsberechnung LoadAbzugsberechnung(CDb& db, int workId);
// What the deduction wizard starts from: the stored settings, or for a work without them the
// defaults' currency, layer choices and rules (the compensation choice stays that of a new
// setting, which the evaluation computes with).
CAbzugsberechnung StartAbzugsberechnung(CDb& db, int workId);

// The six partial areas (m², in deduction-layer order) of the measuring point with a running
// number; false when there is no such point.
using FlaechenQuelle = std::function<bool(float lfdNr, AbzugArray<float>& flaechen)>;
// Reads the measuring points of a work from the database.
FlaechenQuelle FlaechenAusDb(CDb& db, int workId);

// One line of the compensation listing ("Ausgleich Einzelwerte") of TS1, TS2 or BS.
struct SAusgleichListenZeile {
    std::string nummer;
    std::string vorher;           // "Messwert vor Ausgleich", "%.1f"
    std::vector<std::string> mit; // "Ausgleich mit": TS1 from TS2, BS, DS; TS2 from BS, DS; BS from DS
    std::string nachher;          // "Messwert nach Ausgleich", "%.1f"
    std::string unterschreitung;  // limit minus the value after, "%.2f", empty unless above 0
};

class CAbzug {
public:
    CAbzugsberechnung m_Einstellung; // the settings the results were computed with

    AbzugArray<std::string> m_AEP;    // offered unit prices, "%.2f" above 0
    AbzugArray<std::string> m_EP;     // billing unit prices
    AbzugArray<std::string> m_Einzel; // "1. Abzug Einzelwerte"
    AbzugArray<std::string> m_Mittel; // "2. Abzug Mittelwert" (never for "Decke + TS")
    AbzugArray<std::string> m_Max;    // "3. Maximum (1. oder 2.)"
    std::string m_Gesamt;             // "4. Summe (aus 3.)", "Gesamtabzug"

    std::vector<CAbrechnungszeile> m_Zeilen;          // the deduction lines
    std::vector<CAbrechnungszeile> m_AusgleichZeilen; // copies as they were when added

    // Everything for the selected range of an evaluation: prices, billing lines, both
    // deductions and the total.
    void Compute(const CAuswertung& auswertung, const CAbzugsberechnung& settings,
                 const FlaechenQuelle& flaechen);
    // The same from the parts: the grid figures and the lines first..last.
    void Compute(const CBauleistung& work, const CAbzugsberechnung& settings, const SGridFigures& grid,
                 const std::vector<CAuswertungszeile>& lines, int first, int last,
                 const FlaechenQuelle& flaechen);

    void ComputePrices(const SGridFigures& grid);
    void BuildLines(const CBauleistung& work, const SGridFigures& grid,
                    const std::vector<CAuswertungszeile>& lines, int first, int last,
                    const FlaechenQuelle& flaechen);
    // Deduction amounts of the lines and the per-layer totals, then mean, maxima and total.
    void ComputeDeductions(const CBauleistung& work, const SGridFigures& grid);

    bool EinzelGewaehlt(AbzugSchicht schicht) const;
    bool MittelGewaehlt(AbzugSchicht schicht) const;

    // The compensation listing of TS1, TS2 or BS (empty for the others).
    std::vector<SAusgleichListenZeile> AusgleichListe(AbzugSchicht schicht, const SGridFigures& grid) const;

private:
    void ComputeSingle(const CBauleistung& work, const SGridFigures& grid);
    void ComputeMean(const CBauleistung& work, const SGridFigures& grid);
    void ComputeTotal();
    // A measured line whose station text is not the same-station mark.
    static bool HasOwnStation(const CAuswertungszeile& line);
};

} // namespace veltrona
