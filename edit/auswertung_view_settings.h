// What the evaluation view keeps for the whole program run (colour marking, its intensity,
// the two print options, the remark dialog's last choice) and the rules of its print modes.
#pragma once

namespace veltrona {

struct CStandard;

// The shade L of the colour marks: red (255, L, L), yellow (255, 255, L), blue (L, L, 255).
inline constexpr int kStartIntensity = 200;
inline constexpr int kIntensityStep = 10;

struct SAuswertungViewSettings {
    bool markieren = false;
    int intensity = kStartIntensity;
    bool ohneAufgestelltAN = false;
    bool ohneGeprueftAG = false;
    int lastRemarkEntry = -1; // index into the remark dialog's list, -1 for none

    // The print options start as the defaults' "Auswertung ohne AG / AN".
    static SAuswertungViewSettings FromDefaults(const CStandard& defaults);

    // One step of the intensity while the marking is on: down only while L is above 54, up
    // only while L is at most 245, so that L stays within 50..250 from the start of 200.
    // Gives whether L changed.
    bool IntensityDown();
    bool IntensityUp();
};

// What a print job of the view prints.
enum class PrintMode { Ausgleich = 0, Abzug = 1, Auswertung = 2 };

// How a print job of the view ended.
enum class PrintJobEnd {
    Printed,       // printed, also from the preview
    Cancelled,     // the print dialog was cancelled
    PreviewClosed, // the preview was closed with its close command
};

// What must be shown again after a compensation or deduction print job.
enum class ReopenAfterPrint { Nothing, Ausgleich, AbzugWizard };

// The print mode returns to the evaluation after every job; a compensation or deduction job
// that did not end by closing its preview brings its dialog back, so the user can go on
// from where the printout was asked for.
ReopenAfterPrint AfterPrintJob(PrintMode& mode, PrintJobEnd end);

} // namespace veltrona
