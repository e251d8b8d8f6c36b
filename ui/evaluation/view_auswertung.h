// CViewAuswertung: the main window's third view. Shows the thickness evaluation of the
// selected construction work as the report page, and takes the commands of its menu:
// remarks, place and date, range, colour marks, print options, spreadsheet file,
// clipboard, printing.
#pragma once

#include "edit/auswertung_view_settings.h"
#include "eval/auswertung.h"
#include "reports/auswertung_report.h"
#include "ui/open_targets.h"
#include "ui/view.h"

#include <functional>

class QPrinter;

namespace veltrona {

class CDb;
struct CChangeSet;
class CAuswertungCanvas;
class CDickenverlaufWindow;
class CDialogAusgleich;
class CVeltronaApp;

class CViewAuswertung : public CView {
    Q_OBJECT
public:
    CViewAuswertung(CVeltronaApp& app, QWidget* parent = nullptr);

    bool OnCommand(int id) override;
    // Builds the evaluation of the selected construction work and shows it.
    void OnActivate() override;
    void OnHauptmenue() override;

    // False when the construction work could not be read: the view stays empty.
    bool HasEvaluation() const { return m_valid; }
    const CAuswertung& Evaluation() const { return m_evaluation; }
    const SAuswertungViewSettings& Settings() const { return m_settings; }
    bool WholeRange() const { return m_wholeRange; }
    CAuswertungCanvas* Canvas() const { return m_canvas; }

    // --- printing ------------------------------------------------------------------------
    PrintMode Mode() const { return m_printMode; }
    // Pages of a print job in the given mode (the deduction computed for the selected range).
    int PageCount(PrintMode mode);
    // Prints (with the print dialog) or previews in a mode; the compensation dialog and the
    // deduction wizard ask for their printouts through here. Afterwards the mode is back to
    // the evaluation and, when the job asks for it, the reopen handler runs.
    // Gives what the job asks to be shown again.
    ReopenAfterPrint Print(PrintMode mode, bool preview);
    // What shows the compensation dialog or the deduction wizard again after their print job.
    void SetReopenHandler(std::function<void(ReopenAfterPrint)> handler) { m_reopen = std::move(handler); }
    bool PreviewRunning() const { return m_previewRunning; }

    // --- commands, also for the tests ---------------------------------------------------------
    // Takes over the stored work and deduction settings when a change touches them.
    void FollowChanges(const CChangeSet& changes);
    void OnRemarks();
    void OnPlaceDate();
    void OnWholeRange();
    // The billing-area dialog; its OK restricts the evaluation to the chosen area.
    void OnBillingArea();
    // The compensation dialog on a copy of the work and the compensation record; after OK
    // the stored work is taken over and row F written again, and "Druckvorschau" previews
    // the compensation (the dialog comes back when the job ends other than by closing the
    // preview).
    void OnAusgleich();
    CDialogAusgleich* MakeAusgleichDialog();
    // The deduction wizard; after "Druckvorschau" the deduction preview.
    void OnAbzug();
    // Restricts the evaluation to a billing area (the billing-area dialog's OK); false when the
    // area cannot be read, and the whole range stays.
    bool ShowBillingArea(int areaId);
    void OnExcelFile();
    void OnClipboard();
    // The thickness chart of the evaluated range in a window of its own.
    CDickenverlaufWindow* OpenDickenverlauf();

private:
    CDb& Db();
    SAuswertungOptions Options() const;
    void Redraw();
    bool RunCommand(int id);
    void PublishCommands();

    CVeltronaApp& m_app;
    CAuswertungCanvas* m_canvas = nullptr;

    CAuswertung m_evaluation; // with the compensation record and the deduction settings
    CBauleistung m_work;      // as stored; the evaluation keeps the one it was built from
    SAuswertungTexts m_texts;
    SBriefkopf m_briefkopf;
    SAuswertungOptions m_options; // what the canvas draws with; follows m_settings
    bool m_valid = false;

    SAuswertungViewSettings m_settings; // kept for the program run: the view lives as long
    bool m_settingsLoaded = false;
    PrintMode m_printMode = PrintMode::Auswertung;
    bool m_wholeRange = true;
    bool m_billingArea = false;
    bool m_previewRunning = false;
    std::function<void(ReopenAfterPrint)> m_reopen;
};

// "dialog:147:WORK" of --open: the compensation dialog on the evaluation of that work.
OpenedTarget OpenAusgleichTarget(CVeltronaApp& app, const QStringList& arguments);

// "dialog:173:WORK" and "dialog:176:WORK[:AREA]" of --open: the billing-area list of that
// work, and the edit dialog of one of its areas (a new one without AREA).
OpenedTarget OpenAbrBereichTarget(CVeltronaApp& app, const QStringList& arguments);
OpenedTarget OpenAbrBereichBearbeitenTarget(CVeltronaApp& app, const QStringList& arguments);

// "evaluation:WORK" of --open: the evaluation view on that construction work; a further
// part "markiert" switches the colour marks on and shows the first lines.
OpenedTarget OpenAuswertungTarget(CVeltronaApp& app, const QStringList& arguments);
// "dickenverlauf:WORK[:AREA]" of --open: the thickness chart of the work or its billing area.
OpenedTarget OpenDickenverlaufTarget(CVeltronaApp& app, const QStringList& arguments);

} // namespace veltrona
