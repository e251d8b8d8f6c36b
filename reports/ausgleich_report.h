// The compensation printout "Ermittlung der Abrechnungsdicke": one page with target, mean,
// over- or under-thickness and billing thickness of every layer, notes and signatures.
#pragma once

#include "reports/druck.h"

class QPainter;

namespace veltrona {

class CAuswertung;
class CAusgleich;

void DrawCompensationPage(QPainter& painter, MapMode mode, const CAuswertung& evaluation,
                          const CAusgleich& record, const SKopfDaten& kopf, const SBriefkopf& briefkopf,
                          bool ohneGeprueftAG, bool ohneAufgestelltAN, CTextLog* log = nullptr);

} // namespace veltrona
