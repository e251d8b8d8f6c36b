// CAusgleich: the thickness compensation of one evaluation. It compensates the
// under-thickness of a layer with the over-thickness of the layers above, caps paid and
// unpaid over-thickness, and gives every layer its billing thickness (row F of the
// evaluation); in manual mode the billing thicknesses are those stored with the work.
#pragma once

#include "core/records.h"
#include "eval/grid_figures.h"
#include "eval/layer_orders.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona {

// The name of an entry in the notes ("Deckschicht" … "Fundationssch.").
std::string_view AusgleichName(AusgleichSchicht schicht);

// One layer entry; all thicknesses in cm.
struct SAusgleichSchicht {
    double soll = 0;           // target SD
    double ist = 0;            // mean
    double minder = 0;         // under-thickness: SD - mean when 0 < mean < SD
    double mehr = 0;           // over-thickness: mean - SD when mean >= SD
    double abr = 0;            // billing thickness
    bool vorhanden = false;    // the work has this layer
    bool ausgeglichen = false; // this layer received a compensation
};

// A free row for another layer of the work (Name_OB1 / Soll_OB1 / Ist_OB1 / AD_OB1 and the
// same with 2); it takes no part in the automatic compensation.
struct SFreieZeile {
    std::string name;
    double soll = 0, ist = 0, minder = 0, mehr = 0, abr = 0; // cm
};

class CAusgleich {
public:
    static constexpr int kMaxBemerkungen = 12;

    EnumArray<AusgleichSchicht, SAusgleichSchicht> m_Schicht{};
    std::array<SFreieZeile, 2> m_Frei;
    std::array<std::string, kMaxBemerkungen> m_Bemerkung;
    int m_AnzBemerkungen = 0; // lines in use
    std::string m_Ort;        // AD_Ort
    std::int32_t m_Datum = 0; // AD_Datum, seconds since 1970
    double m_Faktor = 1.0;    // paid over-thickness of the top layer, (100 + vergueteter_ME) / 100

    // All numbers 0, texts empty, factor 1.0.
    void Reset();

    // Builds the record as the evaluation does: targets and means of the present layers from
    // rows D and C, then the automatic compensation or the manual values of the work.
    // paidFactor is the paid over-thickness factor of the work's asphalt set.
    void Build(const CBauleistung& work, double paidFactor, const SGridFigures& grid);

    // Under- and over-thickness of the five entries and of the two free rows.
    void ComputeUnderOver();
    void ComputeFreeRows();

    // Automatic compensation; onlyLayerAbove compensates only from the layer directly above.
    void Automatic(bool onlyLayerAbove);
    // One step giver -> receiver.
    void Step(AusgleichSchicht giver, AusgleichSchicht receiver);
    // Paid and unpaid over-thickness caps with their notes.
    void ApplyCaps();
    // Billing thicknesses, free rows and all twelve note lines from the work's manual fields.
    void LoadManual(const CBauleistung& work);
    // The inverse of LoadManual: the billing thicknesses, free rows and note lines (those not
    // in use empty) into the work's manual fields.
    void StoreManual(CBauleistung& work) const;
    // A note for every present layer whose displayed billing thickness lies below the minimum
    // thickness of its mix (done when the compensation dialog shows the record).
    void AddMinimumNotes(const CBauleistung& work);

    // Appends a note; notes beyond the twelfth are dropped (false).
    bool AddNote(std::string text);

    // Row F of the evaluation: "%.2f" billing thicknesses of the work's layers, empty for 0.
    GridTexts RowF(const CBauleistung& work) const;
};

// The work's Ausgleich_nur1Schicht, treated as not set under the LSA rule.
bool OnlyLayerAbove(const CBauleistung& work);

// What confirming the compensation writes into the work: both choices, place and date, and
// the manual fields from the record. In automatic mode the manual fields are cleared, since
// every build computes them anew and stored ones would only go stale.
void WriteAusgleich(const CAusgleich& ausgleich, bool automatic, bool onlyLayerAbove, CBauleistung& work);

} // namespace veltrona
