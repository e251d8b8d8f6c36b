// The compensation printout "Ermittlung der Abrechnungsdicke": one page with target, mean,
// over- or under-thickness and billing thickness of every layer, notes and signatures.
#pragma once

#include "reports/druck.h"
#include "reports/report_page.h"

class QPainter;

namespace veltrona {

class CAuswertung;
class CAusgleich;

// One page: at's page and page count are not read.
void DrawCompensationPage(const SReportPage& at, const CAuswertung& evaluation, const CAusgleich& record,
                          const SKopfDaten& kopf, const SBriefkopf& briefkopf, bool ohneGeprueftAG,
                          bool ohneAufgestelltAN);

} // namespace veltrona
