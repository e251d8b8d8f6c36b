// Where each deduction layer keeps its choices, areas and counts: in the work's deduction
// settings and in every measuring point. One table, so that no reader spells the six layers
// out again.
#pragma once

#include "core/records.h"
#include "eval/abrechnungszeile.h"

#include <cstdint>

namespace veltrona {

struct SAbzugFelder {
    // Area of the mean deduction (m²); "Decke + TS" takes the total area of the lot.
    float CAbzugsberechnung::*flaeche;
    // Partial area of the single-value deduction (m²).
    float CAbzugsberechnung::*teilflaeche;
    bool CAbzugsberechnung::*einzel;
    // nullptr for "Decke + TS", which has no mean deduction.
    bool CAbzugsberechnung::*mittel;
    // Number of the layer's values in the evaluation's mean.
    std::int16_t CAbzugsberechnung::*anzahl;
    // The partial area a measuring point represents for the layer (m²).
    float CMesspunktSatz::*punktFlaeche;
};

// The fields of a deduction layer.
const SAbzugFelder& AbzugFelder(AbzugSchicht schicht);

} // namespace veltrona
