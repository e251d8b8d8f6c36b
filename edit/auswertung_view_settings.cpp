/*
 * Implements the evaluation view's run-long settings: print options taken from the defaults, the
 * marking intensity stepped by ten, and the print-mode reset after each job.
 */
#include "edit/auswertung_view_settings.h"

#include "core/records.h"

namespace veltrona {

SAuswertungViewSettings SAuswertungViewSettings::FromDefaults(const CStandard& defaults) {
    SAuswertungViewSettings settings;
    settings.ohneGeprueftAG = defaults.Ausw_AG;
    settings.ohneAufgestelltAN = defaults.Ausw_AN;
    return settings;
}

bool SAuswertungViewSettings::IntensityDown() {
    // From 200, steps down go 190, 180 … 60, 50; at 50 the check 50 <= 54 stops.
    if (!markieren || intensity <= 54)
        return false;
    intensity -= kIntensityStep;
    return true;
}

bool SAuswertungViewSettings::IntensityUp() {
    // From 240 the step goes to 250; there 250 > 245 stops further steps.
    if (!markieren || intensity > 245)
        return false;
    intensity += kIntensityStep;
    return true;
}

ReopenAfterPrint AfterPrintJob(PrintMode& mode, PrintJobEnd end) {
    const PrintMode was = mode;
    // The mode is reset before the early return, so even a closed preview leaves the view printing
    // the evaluation next.
    mode = PrintMode::Auswertung;
    if (end == PrintJobEnd::PreviewClosed)
        return ReopenAfterPrint::Nothing;
    switch (was) {
    case PrintMode::Ausgleich:
        return ReopenAfterPrint::Ausgleich;
    case PrintMode::Abzug:
        return ReopenAfterPrint::AbzugWizard;
    case PrintMode::Auswertung:
        break;
    }
    return ReopenAfterPrint::Nothing;
}

} // namespace veltrona
