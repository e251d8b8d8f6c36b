// CAbrechnungszeile: one measuring point that needs a single-value deduction or a
// single-value compensation, with its six deduction layers; plus the deduction layers
// themselves and the single-value compensation of one line.
#pragma once

#include "core/records.h"
#include "eval/grid_figures.h"
#include "eval/layer_orders.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona {

template <class T> using AbzugArray = EnumArray<AbzugSchicht, T>;

// "Tragschicht 1", "Binderschicht", "Deckschicht", "Decke", "Decke + TS", "Tragschicht 2".
std::string_view AbzugName(AbzugSchicht schicht);
// The work has this layer: TS1 by Tragschicht_ID, TS2 by Tragschicht2_ID, BS and "Decke" by
// Binderschicht_ID, DS by Deckschicht_ID, "Decke + TS" when a base course lies under BS or DS.
bool AbzugBeteiligt(const CBauleistung& work, AbzugSchicht schicht);

// Target and single-value limit of a deduction layer for flagging and the single-value
// deduction: the binder course counts its two columns (1 and 2) together.
double AbzugSoll(const SGridFigures& grid, AbzugSchicht schicht);
double AbzugGrenze(const SGridFigures& grid, AbzugSchicht schicht);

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
    AbzugSchicht geber;
    AbzugSchicht empfaenger;
};
inline constexpr SAusgleichPaar kAusgleichPaare[kPaare] = {
    {AbzugSchicht::DS, AbzugSchicht::BS},   {AbzugSchicht::BS, AbzugSchicht::TS2},
    {AbzugSchicht::TS2, AbzugSchicht::TS1}, {AbzugSchicht::DS, AbzugSchicht::TS2},
    {AbzugSchicht::DS, AbzugSchicht::TS1},  {AbzugSchicht::BS, AbzugSchicht::TS1},
};

struct CAbrechnungszeile {
    std::string Nummer;                    // number text of the evaluation line
    std::string Station;                   // station text, or '"' for the same station as the line before
    AbzugArray<float> Wert{};              // cm, after the single-value compensation
    AbzugArray<std::string> Teilflaeche;   // "%.2f" partial areas of the measuring point (m²)
    AbzugArray<bool> Ausgeglichen{};       // the layer received a compensation
    AbzugArray<float> WertVorher{};        // cm, before the compensation
    AbzugArray<bool> Abzug{};              // the value lies below the single-value limit
    AbzugArray<std::int64_t> BetragCent{}; // deduction amounts in cents
    float Ausgleich[kPaare] = {};          // cm moved per giver -> receiver pair

    // Values before = values; flags and amounts of the compensation cleared.
    void ResetAusgleich();
    // Sets the deduction flag of every participating layer whose value is greater than 0 and
    // below its single-value limit (at hundredths); true when any is set.
    bool FlagUnderLimit(const CBauleistung& work, const SGridFigures& grid);
    // The single-value compensation; onlyLayerAbove skips the last three pairs.
    void Compensate(const CBauleistung& work, const SGridFigures& grid, bool onlyLayerAbove);
    // The amount a layer received from the giver of each pair, 0 where it is not the receiver.
    float Received(AbzugSchicht empfaenger, AbzugSchicht geber) const;
};

// A value rounded half up to two decimals, as the compensation stores it.
float RoundHundredths(double value);

} // namespace veltrona
