// The partial areas of the single-value deduction: the number of measuring points of each
// deduction layer, which area a cell of the deduction-lines table starts with, the two checks
// before the deduction is computed, and the areas entered per measuring point.
#pragma once

#include "core/records.h"
#include "eval/abzug.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace veltrona {

class CAuswertung;

// Per deduction layer, the number of its values that entered the evaluation's mean.
using PunktAnzahlen = AbzugArray<int>;
PunktAnzahlen CountPoints(const CAuswertung& auswertung);
// Anz_TS … Anz_Gesamt from the counts (an Integer column: larger counts are capped).
void StorePointCounts(CAbzugsberechnung& settings, const PunktAnzahlen& counts);

// The area a cell starts with: the point's own area when it has one; else, when the partial
// areas are computed, the layer's area shared among its measuring points (none below one
// point); what is still empty takes the layer's partial area when that is above 0. "%.2f",
// or empty.
std::string CellTeilflaeche(const CAbzugsberechnung& settings, AbzugSchicht schicht,
                            const std::string& pointArea, int pointCount);

// One row of the table: a deduction line, with a cell per deduction layer. Only the cells of
// selected layers whose value lies under the limit are filled and can be edited.
struct STeilflaechenZeile {
    std::string station;
    std::string nummer;
    float lfdNr = 0;
    AbzugArray<bool> editierbar{};
    AbzugArray<std::string> text;
};
std::vector<STeilflaechenZeile> BuildTeilflaechenTabelle(const CBauleistung& work,
                                                         const CAbzugsberechnung& settings,
                                                         const std::vector<CAbrechnungszeile>& lines,
                                                         const PunktAnzahlen& counts);

// The first check that fails, with the row to scroll to (-1 when it is not about a row).
struct STeilflaechenPruefung {
    std::string message;
    int zeile = -1;
    bool Ok() const { return message.empty(); }
};
inline constexpr const char* kKeineSchichtAktiviert = "Es muss mindestens eine Schicht aktiviert sein!";
inline constexpr const char* kTeilflaechenLeer =
    "Alle aktivierten Eingabefelder für die Teilflächen\nder Einzelwerte müssen gefüllt sein!\n";
// At least one of the work's layers is selected for the single-value deduction; then every
// editable cell holds an area (an empty cell first, then one that is no area).
STeilflaechenPruefung CheckTeilflaechen(const CBauleistung& work, const CAbzugsberechnung& settings,
                                        const std::vector<STeilflaechenZeile>& rows);

// The areas of the editable cells by running number, as they go into the measuring points:
// per point the six areas with a flag for those that were entered. Call after the check.
struct SPunktFlaechen {
    AbzugArray<float> flaeche{};
    AbzugArray<bool> eingegeben{};
};
using EingegebeneFlaechen = std::map<float, SPunktFlaechen>;
EingegebeneFlaechen CollectTeilflaechen(const std::vector<STeilflaechenZeile>& rows);

// The areas of the measuring points with the entered ones laid over them.
FlaechenQuelle FlaechenMitEingaben(FlaechenQuelle stored, EingegebeneFlaechen entered);

// A stored point with the entered areas written into it.
void ApplyFlaechen(CMesspunktSatz& point, const SPunktFlaechen& areas);

} // namespace veltrona
