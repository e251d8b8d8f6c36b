/*
 * Implements the evaluation view's run-long settings: print options from the defaults, intensity
 * steps of ten kept between 50 and 250, and the print mode reset after each job.
 */
#include "edit/evaluation_view_settings.h"

#include "core/records.h"

namespace veltrona {

SEvaluationViewSettings SEvaluationViewSettings::FromDefaults(const CStandard& defaults) {
    SEvaluationViewSettings settings;
    settings.ohneGeprueftAG = defaults.Ausw_AG;
    settings.ohneAufgestelltAN = defaults.Ausw_AN;
    return settings;
}

bool SEvaluationViewSettings::IntensityDown() {
    // Stepping down from 200 ends at 50, because 50 <= 54.
    if (!markieren || intensity <= 54)
        return false;
    intensity -= kIntensityStep;
    return true;
}

bool SEvaluationViewSettings::IntensityUp() {
    // Stepping up from 200 ends at 250, because 250 > 245.
    if (!markieren || intensity > 245)
        return false;
    intensity += kIntensityStep;
    return true;
}

ReopenAfterPrint AfterPrintJob(PrintMode& mode, PrintJobEnd end) {
    const PrintMode was = mode;
    mode = PrintMode::Auswertung;
    // A closed preview reopens nothing, but the mode has already been reset to the evaluation.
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
