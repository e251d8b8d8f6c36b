// The compensation record of an evaluation and its row F.
#include "eval/auswertung.h"
#include "eval/grid_figures.h"

namespace veltrona {

// Built from the grid figures of the currently selected range with the paid over-thickness factor;
// m_Ausgleich stays unchanged.
CAusgleich CAuswertung::AusgleichOfRange() const {
    CAusgleich ausgleich;
    ausgleich.Build(m_Bauleistung, m_Regulations.asphalt.PaidOverThicknessFactor(), ReadGridFigures(*this));
    return ausgleich;
}

void CAuswertung::BuildAusgleich() {
    WriteRowF(AusgleichOfRange());
}

void CAuswertung::WriteRowF(const CAusgleich& ausgleich) {
    // Passing Ausgleich() itself skips the copy; row F is rewritten in every case.
    if (&ausgleich != &m_Ausgleich)
        m_Ausgleich = ausgleich;
    m_Grid[GridRow::F] = m_Ausgleich.RowF(m_Bauleistung);
}

void CAuswertung::TakeOverAusgleich(const CBauleistung& work) {
    // The work is replaced first, so the record and row F come from the new one.
    m_Bauleistung = work;
    BuildAusgleich();
}

} // namespace veltrona
