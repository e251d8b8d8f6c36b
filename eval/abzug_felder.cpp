/*
 * Maps each deduction layer to its member pointers in the deduction settings and in a measuring
 * point, through one constant table that is indexed by the layer.
 */
#include "eval/abzug_felder.h"

namespace veltrona {

namespace {

using A = CAbzugsberechnung;
using P = CMesspunktSatz;

// AbzugFelder indexes this table by layer, so the rows must follow the order of the AbzugSchicht
// enum; the "Decke + TS" row has a null mean pointer.
constexpr AbzugArray<SAbzugFelder> kFelder = {{{
    {&A::Flaeche_TS, &A::Teilflaeche_TS, &A::Einzel_TS, &A::Mittel_TS, &A::Anz_TS, &P::Flaeche_TS},
    {&A::Flaeche_BS, &A::Teilflaeche_BS, &A::Einzel_BS, &A::Mittel_BS, &A::Anz_BS, &P::Flaeche_BS},
    {&A::Flaeche_DS, &A::Teilflaeche_DS, &A::Einzel_DS, &A::Mittel_DS, &A::Anz_DS, &P::Flaeche_DS},
    {&A::Flaeche_Decke, &A::Teilflaeche_Decke, &A::Einzel_Decke, &A::Mittel_Decke, &A::Anz_Decke,
     &P::Flaeche_Decke},
    {&A::Flaeche_GesamtesLos, &A::Teilflaeche_DeckePlusTS, &A::Einzel_Gesamt, nullptr, &A::Anz_Gesamt,
     &P::Flaeche_Gesamt},
    {&A::Flaeche_TS2, &A::Teilflaeche_TS2, &A::Einzel_TS2, &A::Mittel_TS2, &A::Anz_TS2, &P::Flaeche_TS2},
}}};

} // namespace

const SAbzugFelder& AbzugFelder(AbzugSchicht schicht) {
    return kFelder[schicht];
}

} // namespace veltrona
