/*
 * Holds one evaluation line's values for the six deduction layers and performs the single-value
 * compensation, in which a layer above its target gives thickness to a layer below its limit.
 * ResetAusgleich has to run before FlagUnderLimit and Compensate, since it records the values
 * before and clears an earlier compensation; FlagUnderLimit run again after Compensate shows what
 * is still under the limit. AbzugSoll and AbzugGrenze add the two binder columns, while Compensate
 * uses the binder's first column alone.
 */
#include "eval/abrechnungszeile.h"

#include "eval/konvert.h"
#include "eval/layers.h"

#include <algorithm>

namespace veltrona {

namespace {

// Listed in the index order of AbzugSchicht.
constexpr AbzugArray<std::string_view> kNames = {"Tragschicht 1", "Binderschicht", "Deckschicht",
                                                 "Decke",         "Decke + TS",    "Tragschicht 2"};

} // namespace

std::string_view AbzugName(AbzugSchicht schicht) {
    return kNames[schicht];
}

bool AbzugBeteiligt(const CBauleistung& work, AbzugSchicht schicht) {
    const bool ts1 = IsLayerSet(work.Tragschicht_ID);
    const bool ts2 = IsLayerSet(work.Tragschicht2_ID);
    const bool bs = IsLayerSet(work.Binderschicht_ID);
    const bool ds = IsLayerSet(work.Deckschicht_ID);
    switch (schicht) {
    case AbzugSchicht::TS1:
        return ts1;
    case AbzugSchicht::BS:
    // The "Decke" layer exists exactly when a binder course does.
    case AbzugSchicht::Decke:
        return bs;
    case AbzugSchicht::DS:
        return ds;
    case AbzugSchicht::DeckeTS:
        // "Decke + TS" needs a base course (either one) and a binder or surface course.
        return (ts1 || ts2) && (bs || ds);
    case AbzugSchicht::TS2:
        return ts2;
    }
    return false;
}

double AbzugSoll(const SGridFigures& grid, AbzugSchicht schicht) {
    const AuswSpalte column = SpalteOf(schicht);
    return schicht == AbzugSchicht::BS ? grid.target[column] + grid.target[AuswSpalte::BS2]
                                       : grid.target[column];
}

double AbzugGrenze(const SGridFigures& grid, AbzugSchicht schicht) {
    const AuswSpalte column = SpalteOf(schicht);
    return schicht == AbzugSchicht::BS ? grid.limit[column] + grid.limit[AuswSpalte::BS2]
                                       : grid.limit[column];
}

float RoundHundredths(double value) {
    return static_cast<float>(CKonvert::Hundredths(value) / 100);
}

void CAbrechnungszeile::ResetAusgleich() {
    // Clearing Ausgleich and Ausgeglichen makes Received report 0 and the listing skip the line
    // until it is compensated again.
    WertVorher = Wert;
    Ausgeglichen.fill(false);
    std::fill(std::begin(Ausgleich), std::end(Ausgleich), 0.0f);
}

bool CAbrechnungszeile::FlagUnderLimit(const CBauleistung& work, const SGridFigures& grid) {
    bool any = false;
    for (AbzugSchicht s : kAll<AbzugSchicht>) {
        // Every flag is recomputed, so a call after Compensate clears the flags of the layers that
        // were lifted to their limit.
        Abzug[s] = AbzugBeteiligt(work, s) && Wert[s] > 0 &&
                   CKonvert::BelowAtHundredths(Wert[s], AbzugGrenze(grid, s));
        any = any || Abzug[s];
    }
    return any;
}

void CAbrechnungszeile::Compensate(const CBauleistung& work, const SGridFigures& grid, bool onlyLayerAbove) {
    // The last three pairs reach past the layer directly above.
    const int pairs = onlyLayerAbove ? kPaarDSTS2 : kPaare;
    // Pairs run in kAusgleichPaare order, and each sees the values left by the ones before, so DS
    // giving to BS first leaves less excess for DS to TS2 later.
    for (int p = 0; p < pairs; ++p) {
        const AbzugSchicht g = kAusgleichPaare[p].geber;
        const AbzugSchicht r = kAusgleichPaare[p].empfaenger;
        // Here the binder course counts with its own column alone.
        const double limit = grid.limit[SpalteOf(r)];
        // A pair applies only when both layers exist and hold a value and the receiver is below
        // its limit.
        if (!(Wert[g] > 0 && Wert[r] > 0 && AbzugBeteiligt(work, g) && AbzugBeteiligt(work, r) &&
              CKonvert::BelowAtHundredths(Wert[r], limit)))
            continue;
        // Only the part of the giver above its own target is given, so the giver never falls below
        // that target.
        const double excess = Wert[g] - grid.target[SpalteOf(g)];
        if (!(excess > 0))
            continue;
        // The receiver is lifted at most to its limit: a giver at 4.5 with target 4.0 has 0.5
        // excess, a receiver at 2.8 with limit 3.0 takes min(0.5, 0.2) = 0.2, leaving 4.3 and 3.0.
        const double amount = std::min(excess, limit - Wert[r]);
        Ausgleich[p] = static_cast<float>(amount);
        Ausgeglichen[r] = true;
        Wert[g] = RoundHundredths(Wert[g] - amount);
        Wert[r] = RoundHundredths(Wert[r] + amount);
    }
}

float CAbrechnungszeile::Received(AbzugSchicht empfaenger, AbzugSchicht geber) const {
    // A pair that gave nothing, or a giver and receiver that form no pair, yields 0.
    for (int p = 0; p < kPaare; ++p)
        if (kAusgleichPaare[p].geber == geber && kAusgleichPaare[p].empfaenger == empfaenger)
            return Ausgleich[p];
    return 0;
}

} // namespace veltrona
