// CAbrechnungszeile: one measuring point that needs a single-value deduction or a
// single-value compensation, with its six deduction layers; plus the deduction layers
// themselves and the single-value compensation of one line.
#pragma once

#include "core/records.h"
#include "eval/grid_figures.h"

#include <string>
#include <string_view>

namespace veltrona {

// Deduction layers, always in this order.
enum AbzugSchicht : int { kAbzTS1 = 0, kAbzBS, kAbzDS, kAbzDecke, kAbzDeckeTS, kAbzTS2, kAbzSchichten };

// "Tragschicht 1", "Binderschicht", "Deckschicht", "Decke", "Decke + TS", "Tragschicht 2".
std::string_view AbzugName(int schicht);
// The evaluation column of a deduction layer (0, 1, 3, 4, 5, 6).
int AbzugSpalte(int schicht);
// The work has this layer: TS1 by Tragschicht_ID, TS2 by Tragschicht2_ID, BS and "Decke" by
// Binderschicht_ID, DS by Deckschicht_ID, "Decke + TS" when a base course lies under BS or DS.
bool AbzugBeteiligt(const CBauleistung& work, int schicht);

// Target and single-value limit of a deduction layer for flagging and the single-value
// deduction: the binder course counts its two columns (1 and 2) together.
double AbzugSoll(const SGridFigures& grid, int schicht);
double AbzugGrenze(const SGridFigures& grid, int schicht);

// The giver -> receiver pairs of the single-value compensation, in the order they are tried.
enum AusgleichPaar : int {
    kPaarDSBS = 0,
    kPaarBSTS2,
    kPaarTS2TS1,
    kPaarDSTS2,
    kPaarDSTS1,
    kPaarBSTS1,
    kPaare
};
struct SAusgleichPaar {
    int geber;      // AbzugSchicht
    int empfaenger; // AbzugSchicht
};
inline constexpr SAusgleichPaar kAusgleichPaare[kPaare] = {
    {kAbzDS, kAbzBS},  {kAbzBS, kAbzTS2}, {kAbzTS2, kAbzTS1},
    {kAbzDS, kAbzTS2}, {kAbzDS, kAbzTS1}, {kAbzBS, kAbzTS1},
};

struct CAbrechnungszeile {
    std::string Nummer;                     // number text of the evaluation line
    std::string Station;                    // station text, or '"' for the same station as the line before
    float Wert[kAbzSchichten] = {};         // cm, after the single-value compensation
    std::string Teilflaeche[kAbzSchichten]; // "%.2f" partial areas of the measuring point (m²)
    bool Ausgeglichen[kAbzSchichten] = {};  // the layer received a compensation
    float WertVorher[kAbzSchichten] = {};   // cm, before the compensation
    bool Abzug[kAbzSchichten] = {};         // the value lies below the single-value limit
    float Betrag[kAbzSchichten] = {};       // deduction amounts
    float Ausgleich[kPaare] = {};           // cm moved per giver -> receiver pair

    // Values before = values; flags and amounts of the compensation cleared.
    void ResetAusgleich();
    // Sets the deduction flag of every participating layer whose value is greater than 0 and
    // below its single-value limit (at hundredths); true when any is set.
    bool FlagUnderLimit(const CBauleistung& work, const SGridFigures& grid);
    // The single-value compensation; onlyLayerAbove skips the last three pairs.
    void Compensate(const CBauleistung& work, const SGridFigures& grid, bool onlyLayerAbove);
    // The amount a layer received from the giver of each pair, 0 where it is not the receiver.
    float Received(int empfaenger, int geber) const;
};

// A value rounded half up to two decimals, as the compensation stores it.
float RoundHundredths(double value);

} // namespace veltrona
