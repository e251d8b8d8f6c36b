#include "eval/abrechnungszeile.h"

#include "eval/konvert.h"
#include "eval/layers.h"

#include <algorithm>

namespace veltrona {

namespace {

constexpr std::string_view kNames[kAbzSchichten] = {"Tragschicht 1", "Binderschicht", "Deckschicht",
                                                    "Decke",         "Decke + TS",    "Tragschicht 2"};
constexpr int kColumns[kAbzSchichten] = {0, 1, 3, 4, 5, 6};
constexpr int kSecondBinderColumn = 2;

} // namespace

std::string_view AbzugName(int schicht) {
    return schicht >= 0 && schicht < kAbzSchichten ? kNames[schicht] : std::string_view{};
}

int AbzugSpalte(int schicht) {
    return schicht >= 0 && schicht < kAbzSchichten ? kColumns[schicht] : -1;
}

bool AbzugBeteiligt(const CBauleistung& work, int schicht) {
    const bool ts1 = IsLayerSet(work.Tragschicht_ID);
    const bool ts2 = IsLayerSet(work.Tragschicht2_ID);
    const bool bs = IsLayerSet(work.Binderschicht_ID);
    const bool ds = IsLayerSet(work.Deckschicht_ID);
    switch (schicht) {
    case kAbzTS1:
        return ts1;
    case kAbzBS:
    case kAbzDecke:
        return bs;
    case kAbzDS:
        return ds;
    case kAbzDeckeTS:
        return (ts1 || ts2) && (bs || ds);
    case kAbzTS2:
        return ts2;
    default:
        return false;
    }
}

double AbzugSoll(const SGridFigures& grid, int schicht) {
    const int column = kColumns[schicht];
    return schicht == kAbzBS ? grid.target[column] + grid.target[kSecondBinderColumn] : grid.target[column];
}

double AbzugGrenze(const SGridFigures& grid, int schicht) {
    const int column = kColumns[schicht];
    return schicht == kAbzBS ? grid.limit[column] + grid.limit[kSecondBinderColumn] : grid.limit[column];
}

float RoundHundredths(double value) {
    return static_cast<float>(CKonvert::Hundredths(value) / 100);
}

void CAbrechnungszeile::ResetAusgleich() {
    std::copy(std::begin(Wert), std::end(Wert), std::begin(WertVorher));
    std::fill(std::begin(Ausgeglichen), std::end(Ausgeglichen), false);
    std::fill(std::begin(Ausgleich), std::end(Ausgleich), 0.0f);
}

bool CAbrechnungszeile::FlagUnderLimit(const CBauleistung& work, const SGridFigures& grid) {
    bool any = false;
    for (int s = 0; s < kAbzSchichten; ++s) {
        Abzug[s] = AbzugBeteiligt(work, s) && Wert[s] > 0 &&
                   CKonvert::BelowAtHundredths(Wert[s], AbzugGrenze(grid, s));
        any = any || Abzug[s];
    }
    return any;
}

void CAbrechnungszeile::Compensate(const CBauleistung& work, const SGridFigures& grid, bool onlyLayerAbove) {
    // The last three pairs reach past the layer directly above.
    const int pairs = onlyLayerAbove ? kPaarDSTS2 : kPaare;
    for (int p = 0; p < pairs; ++p) {
        const int g = kAusgleichPaare[p].geber;
        const int r = kAusgleichPaare[p].empfaenger;
        // Here the binder course counts with its own column alone.
        const double limit = grid.limit[kColumns[r]];
        if (!(Wert[g] > 0 && Wert[r] > 0 && AbzugBeteiligt(work, g) && AbzugBeteiligt(work, r) &&
              CKonvert::BelowAtHundredths(Wert[r], limit)))
            continue;
        const double excess = Wert[g] - grid.target[kColumns[g]];
        if (!(excess > 0))
            continue;
        const double amount = std::min(excess, limit - Wert[r]);
        Ausgleich[p] = static_cast<float>(amount);
        Ausgeglichen[r] = true;
        Wert[g] = RoundHundredths(Wert[g] - amount);
        Wert[r] = RoundHundredths(Wert[r] + amount);
    }
}

float CAbrechnungszeile::Received(int empfaenger, int geber) const {
    for (int p = 0; p < kPaare; ++p)
        if (kAusgleichPaare[p].geber == geber && kAusgleichPaare[p].empfaenger == empfaenger)
            return Ausgleich[p];
    return 0;
}

} // namespace veltrona
