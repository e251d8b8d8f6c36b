/*
 * Shows the evaluation of the selected construction work and carries out the commands of its menu.
 * OnActivate builds the evaluation with EvaluateWork and hands the canvas pointers to
 * m_evaluation, m_texts, m_briefkopf and m_options, so a redraw only has to refresh m_options
 * first. Commands go through OnCommand to RunCommand, and each command taken publishes the enabled
 * and checked states again. The dialogs store what they change, and the view takes the stored
 * state over in FollowChanges. Print runs every print job, and the compensation dialog and the
 * deduction wizard loop on its result to come back after their preview.
 */
#include "ui/evaluation/view_auswertung.h"

#include "core/db.h"
#include "edit/auswertung_remark.h"
#include "edit/place_proposal.h"
#include "eval/abzug.h"
#include "eval/dickenverlauf.h"
#include "eval/evaluate_work.h"
#include "eval/konvert.h"
#include "reports/report_data.h"
#include "resources/resource_ids.h"
#include "ui/deleted_work_watch.h"
#include "ui/document_signals.h"
#include "ui/evaluation/auswertung_canvas.h"
#include "ui/evaluation/auswertung_export.h"
#include "ui/evaluation/auswertung_print_job.h"
#include "ui/evaluation/dialog_abr_bereich.h"
#include "ui/evaluation/dialog_abr_bereich_bearbeiten.h"
#include "ui/evaluation/dialog_ausgleich.h"
#include "ui/evaluation/dialog_auswertung.h"
#include "ui/evaluation/dialog_bemerkungen.h"
#include "ui/evaluation/dickenverlauf_window.h"
#include "ui/evaluation/wizard_abzug.h"
#include "ui/main_frame.h"
#include "ui/veltrona_app.h"

#include <QVBoxLayout>
#include <memory>

namespace veltrona {

// The deletion watch is given -1 while no evaluation is valid. The view settings are not read
// here; they are read on the first activation.
CViewAuswertung::CViewAuswertung(CVeltronaApp& app, QWidget* parent) : CView(parent), m_app(app) {
    setObjectName("CViewAuswertung");
    m_canvas = new CAuswertungCanvas(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
    setFocusProxy(m_canvas);
    CloseWhenWorkDeleted(m_app, this, [this] { return m_valid ? m_work.Bauleistung_ID : -1; });
    connect(&m_app.Signals(), &CDocumentSignals::dataChanged, this, &CViewAuswertung::FollowChanges);
    PublishCommands();
}

// An empty view follows nothing. A changed stored work replaces m_work and passes its
// compensation, place and date to the evaluation. A deduction change reloads the deduction
// settings. A single Redraw covers both cases.
void CViewAuswertung::FollowChanges(const CChangeSet& changes) {
    if (!m_valid)
        return;
    const int workId = m_work.Bauleistung_ID;
    bool changed = false;
    if (changes.Touches<CBauleistung>()) {
        CBauleistung stored;
        // A deleted work closes the view (CloseWhenWorkDeleted).
        if (Db().Get(workId, stored) && !(stored == m_work)) {
            m_work = stored;
            m_evaluation.TakeOverAusgleich(m_work);
            m_evaluation.SetOrtDatum(m_work.Auswertungsort,
                                     CKonvert::EnteredDateText(m_work.Auswertungsdatum));
            changed = true;
        }
    }
    if (changes.Touches<CAbzugsberechnung>()) {
        // The change set is checked only by type, so the settings are reloaded even when the
        // change was made to another work.
        m_evaluation.SetAbzugsberechnung(LoadAbzugsberechnung(Db(), workId));
        changed = true;
    }
    if (changed)
        Redraw();
}

CDb& CViewAuswertung::Db() {
    return m_app.Db();
}

// Copies the four user toggles from m_settings into the option set the canvas reads.
SAuswertungOptions CViewAuswertung::Options() const {
    SAuswertungOptions options;
    options.markieren = m_settings.markieren;
    options.shade = m_settings.intensity;
    options.ohneAufgestelltAN = m_settings.ohneAufgestelltAN;
    options.ohneGeprueftAG = m_settings.ohneGeprueftAG;
    return options;
}

// m_options is refreshed first because the canvas draws through a pointer to it.
void CViewAuswertung::Redraw() {
    m_options = Options();
    m_canvas->Redraw();
}

// Each activation builds the evaluation again from the current selection and resets the range,
// billing area, preview and print mode. The view settings and the letterhead are read only once,
// so the toggles survive switching between views.
void CViewAuswertung::OnActivate() {
    if (!m_settingsLoaded) {
        m_settings = SAuswertungViewSettings::FromDefaults(Db().Defaults());
        m_settingsLoaded = true;
        m_briefkopf = LoadBriefkopf(m_app.ProgramFolder());
    }
    CWaitCursor wait(m_app.Prompt());
    m_wholeRange = true;
    m_billingArea = false;
    m_previewRunning = false;
    m_printMode = PrintMode::Auswertung;
    // When EvaluateWork fails, m_valid stays false, the canvas gets no evaluation and the texts
    // are emptied, but m_work still takes what the evaluation holds.
    m_valid =
        EvaluateWork(Db(), m_app.Selection().WorkId(), SRangeChoice{}, m_evaluation) == EvaluateStatus::Ok;
    m_work = m_evaluation.Bauleistung();
    m_texts = m_valid ? LoadEvaluationTexts(Db(), m_evaluation) : SAuswertungTexts{};
    m_options = Options();
    m_canvas->SetContent(m_valid ? &m_evaluation : nullptr, &m_texts, &m_briefkopf, &m_options);
    PublishCommands();
}

void CViewAuswertung::OnHauptmenue() {
    m_app.SwitchView(ViewKind::Auswahl);
}

// --- commands ----------------------------------------------------------------------------------

bool CViewAuswertung::OnCommand(int id) {
    // The states are published again only when this view took the command, since a toggle or a
    // change of range can alter them.
    const bool taken = RunCommand(id);
    if (taken)
        PublishCommands();
    return taken;
}

bool CViewAuswertung::RunCommand(int id) {
    switch (id) {
    case res::ID_AUSWERTUNG:
        OnHauptmenue();
        return true;
    case res::ID_BEMERKUNGEN:
        OnRemarks();
        return true;
    case res::ID_ORT_DATUM:
        OnPlaceDate();
        return true;
    case res::ID_GESAMTER_BEREICH:
        OnWholeRange();
        return true;
    case res::ID_AUSGLEICH:
        OnAusgleich();
        return true;
    case res::ID_ABR_BEREICH:
        OnBillingArea();
        return true;
    case res::ID_FARBE:
    case res::ID_FARBE_ACCEL:
        // ID_FARBE and its accelerator flip the same setting, but only ID_FARBE is published with
        // that setting as its checked state.
        m_settings.markieren = !m_settings.markieren;
        Redraw();
        return true;
    case res::ID_SCHRITT_AUF:
        // The view redraws only when the setting reports that the intensity moved, so a step past
        // either end does nothing.
        if (m_settings.IntensityDown())
            Redraw();
        return true;
    case res::ID_LZA:
        if (m_settings.IntensityUp())
            Redraw();
        return true;
    case res::ID_OHNE_AUFGESTELLT_AN:
        m_settings.ohneAufgestelltAN = !m_settings.ohneAufgestelltAN;
        Redraw();
        return true;
    case res::ID_OHNE_GEPRUEFT_AG:
        m_settings.ohneGeprueftAG = !m_settings.ohneGeprueftAG;
        Redraw();
        return true;
    case res::ID_ABZUG:
        OnAbzug();
        return true;
    case res::ID_EXCEL:
        OnExcelFile();
        return true;
    case res::ID_ZWISCHENABLAGE:
        OnClipboard();
        return true;
    case res::ID_DICKENVERLAUF:
        OpenDickenverlauf();
        return true;
    case res::ID_FILE_PRINT:
        Print(PrintMode::Auswertung, false);
        return true;
    case res::ID_FILE_PRINT_PREVIEW:
        Print(PrintMode::Auswertung, true);
        return true;
    default:
        return false;
    }
}

// The commands that need an evaluation are enabled only when m_valid is true. The main menu, the
// colour marks, the intensity steps and the two "ohne" toggles stay enabled on an empty view. The
// checked states show which range is displayed and which toggles are on.
void CViewAuswertung::PublishCommands() {
    PublishCommand(res::ID_AUSWERTUNG, CommandState{true, true});
    for (const int id : {res::ID_BEMERKUNGEN, res::ID_ORT_DATUM, res::ID_EXCEL, res::ID_ZWISCHENABLAGE,
                         res::ID_DICKENVERLAUF, res::ID_FILE_PRINT, res::ID_FILE_PRINT_PREVIEW,
                         res::ID_AUSGLEICH, res::ID_ABZUG})
        PublishCommand(id, CommandState{m_valid, false});
    PublishCommand(res::ID_GESAMTER_BEREICH, CommandState{m_valid, m_wholeRange});
    PublishCommand(res::ID_ABR_BEREICH, CommandState{m_valid, m_billingArea});
    PublishCommand(res::ID_FARBE, CommandState{true, m_settings.markieren});
    for (const int id : {res::ID_FARBE_ACCEL, res::ID_SCHRITT_AUF, res::ID_LZA})
        PublishCommand(id, CommandState{true, false});
    PublishCommand(res::ID_OHNE_AUFGESTELLT_AN, CommandState{true, m_settings.ohneAufgestelltAN});
    PublishCommand(res::ID_OHNE_GEPRUEFT_AG, CommandState{true, m_settings.ohneGeprueftAG});
}

void CViewAuswertung::OnRemarks() {
    if (!m_valid)
        return;
    CDialogBemerkungen dialog(Db(), m_evaluation, m_settings.lastRemarkEntry, this);
    dialog.exec();
    // Remarks are stored as they are left, also when the dialog is cancelled afterwards.
    Redraw();
}

// The dialog starts from the place proposed for an evaluation and the stored date of the work. The
// result of storing goes to ShowFailure, and the view itself is not changed here.
void CViewAuswertung::OnPlaceDate() {
    if (!m_valid)
        return;
    const CBauleistung& work = m_work;
    CDialogAuswertung dialog(Db(), ProposedPlace(Db(), work, PlaceUse::Evaluation), work.Auswertungsdatum,
                             this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The view follows the stored work (FollowChanges).
    ShowFailure(m_app.Prompt(), StorePlaceDate(Db(), work.Bauleistung_ID, dialog.Place(), dialog.Date()));
}

// When the whole range is already shown, selecting it again, reloading the texts and the relayout
// are skipped. The flags and the command states are set in either case.
void CViewAuswertung::OnWholeRange() {
    if (!m_valid)
        return;
    if (!m_wholeRange) {
        CWaitCursor wait(m_app.Prompt());
        SelectRange(Db(), m_evaluation, SRangeChoice{});
        m_texts = LoadEvaluationTexts(Db(), m_evaluation);
        m_canvas->Relayout();
    }
    m_wholeRange = true;
    m_billingArea = false;
    PublishCommands();
}

CDialogAusgleich* CViewAuswertung::MakeAusgleichDialog() {
    // Confirming the dialog rebuilds the compensation from the range shown: it shows that
    // range's figures from the start, not those the evaluation was built with.
    return new CDialogAusgleich(Db(), m_work, m_evaluation.AusgleichOfRange(), this);
}

// Each round builds a fresh dialog, so it shows the range as it stands now. Cancel ends the loop.
// OK without a preview redraws in evaluation mode. A preview request releases the dialog, redraws
// and previews the compensation, and only a job that asks for the compensation dialog again starts
// another round.
void CViewAuswertung::OnAusgleich() {
    if (!m_valid)
        return;
    for (;;) {
        std::unique_ptr<CDialogAusgleich> dialog(MakeAusgleichDialog());
        if (dialog->exec() != QDialog::Accepted)
            return;
        // The stored work came in through FollowChanges; confirming also rebuilds the
        // compensation for the range shown when nothing was changed.
        m_evaluation.TakeOverAusgleich(m_work);
        if (!dialog->PreviewRequested()) {
            m_printMode = PrintMode::Auswertung;
            Redraw();
            return;
        }
        dialog.reset();
        Redraw();
        if (Print(PrintMode::Ausgleich, true) != ReopenAfterPrint::Ausgleich)
            return;
    }
}

void CViewAuswertung::OnBillingArea() {
    if (!m_valid)
        return;
    // The current area id is passed only while a billing area is shown, and -1 otherwise.
    CDialogAbrBereich dialog(Db(), m_work, m_billingArea ? m_evaluation.AbrBerId() : -1, this);
    if (dialog.exec() == QDialog::Accepted)
        ShowBillingArea(dialog.SelectedArea());
}

// The result is true only when SelectRange succeeds and the id is not negative. For example, an
// areaId of -1 gives false, so the whole-range flag is set even though SelectRange succeeded. The
// texts, the layout and the command states are refreshed in every case.
bool CViewAuswertung::ShowBillingArea(int areaId) {
    if (!m_valid)
        return false;
    CWaitCursor wait(m_app.Prompt());
    // An area that cannot be read selects the whole construction work.
    SRangeChoice choice;
    choice.areaId = areaId;
    const bool shown = SelectRange(Db(), m_evaluation, choice) && areaId >= 0;
    m_texts = LoadEvaluationTexts(Db(), m_evaluation);
    m_billingArea = shown;
    m_wholeRange = !shown;
    m_canvas->Relayout();
    PublishCommands();
    return shown;
}

// This loop works like the one in OnAusgleich, but the wizard lives in its own block, so it is
// destroyed before the preview starts. Without a preview, only the print mode is reset.
void CViewAuswertung::OnAbzug() {
    if (!m_valid)
        return;
    for (;;) {
        bool preview = false;
        {
            CWizardAbzug wizard(Db(), m_evaluation, this);
            // What the wizard stored came in through FollowChanges.
            if (wizard.exec() != QDialog::Accepted)
                return;
            preview = wizard.PreviewRequested();
        }
        if (!preview) {
            m_printMode = PrintMode::Auswertung;
            return;
        }
        // The wizard comes back when the preview ends other than by closing it.
        if (Print(PrintMode::Abzug, true) != ReopenAfterPrint::AbzugWizard)
            return;
    }
}

// Both export commands do nothing on an empty view.
void CViewAuswertung::OnExcelFile() {
    if (m_valid)
        ExportEvaluationFile(m_evaluation, m_app.Prompt(), this);
}

void CViewAuswertung::OnClipboard() {
    if (m_valid)
        CopyEvaluationToClipboard(m_evaluation);
}

// --- printing ----------------------------------------------------------------------------------

int CViewAuswertung::PageCount(PrintMode mode) {
    // Builds a temporary print job with the current texts, letterhead and options only to count
    // its pages.
    return CAuswertungPrintJob(Db(), m_evaluation, mode, m_texts, m_briefkopf, m_options).PageCount();
}

// m_printMode is set before the job is built and run. AfterPrintJob then turns the mode and the
// way the job ended into what should be shown again.
ReopenAfterPrint CViewAuswertung::Print(PrintMode mode, bool preview) {
    if (!m_valid)
        return ReopenAfterPrint::Nothing;
    m_printMode = mode;
    const CAuswertungPrintJob job(Db(), m_evaluation, mode, m_texts, m_briefkopf, m_options);
    const PrintJobEnd end = RunPrintJob(job, m_app.Printer(), preview, this, m_previewRunning);
    const ReopenAfterPrint reopen = AfterPrintJob(m_printMode, end);
    // The compensation dialog and the deduction wizard bring themselves back (OnAusgleich,
    // OnAbzug).
    if (reopen != ReopenAfterPrint::Nothing && reopen != ReopenAfterPrint::Ausgleich &&
        reopen != ReopenAfterPrint::AbzugWizard && m_reopen)
        m_reopen(reopen);
    // The reopen request is returned in every case, so OnAusgleich and OnAbzug can decide whether
    // to loop.
    return reopen;
}

// Opens the evaluation view with only the first argument, so any further part is ignored. The
// dialog is then built from the view that became active. A failed switch, a different active view
// and an empty evaluation all give the same failure message.
OpenedTarget OpenAusgleichTarget(CVeltronaApp& app, const QStringList& arguments) {
    const OpenedTarget opened = OpenAuswertungTarget(app, arguments.mid(0, 1));
    auto* view = qobject_cast<CViewAuswertung*>(app.Frame().ActiveView());
    if (!opened.window || !view || !view->HasEvaluation())
        return OpenedTarget::Failure(
            QString::fromUtf8("\"dialog:147\" erwartet die Nummer einer Bauleistung."));
    return OpenedTarget::Window(view->MakeAusgleichDialog());
}

// The window deletes itself when closed, so the returned pointer is valid only until then.
CDickenverlaufWindow* CViewAuswertung::OpenDickenverlauf() {
    CWaitCursor wait(m_app.Prompt());
    auto* window = new CDickenverlaufWindow(BuildDickenverlauf(Db(), m_evaluation), m_app.Prompt(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// The list opens with -1 as the current area.
OpenedTarget OpenAbrBereichTarget(CVeltronaApp& app, const QStringList& arguments) {
    int workId = -1;
    CBauleistung work;
    if (!ParseTargetId(arguments, 0, workId) || !app.Db().Get(workId, work))
        return OpenedTarget::Failure(
            QString::fromUtf8("\"dialog:173\" erwartet die Nummer einer Bauleistung."));
    return OpenedTarget::Window(new CDialogAbrBereich(app.Db(), work, -1, &app.Frame()));
}

// AREA is optional. Without it, the dialog gets a default-constructed area; with it, both the
// parse and the database lookup must succeed.
OpenedTarget OpenAbrBereichBearbeitenTarget(CVeltronaApp& app, const QStringList& arguments) {
    int workId = -1;
    int areaId = -1;
    CBauleistung work;
    CAbrBereich area;
    if (!ParseTargetId(arguments, 0, workId) || !app.Db().Get(workId, work) ||
        (arguments.size() > 1 && (!ParseTargetId(arguments, 1, areaId) || !app.Db().Get(areaId, area))))
        return OpenedTarget::Failure(QString::fromUtf8(
            "\"dialog:176\" erwartet die Nummer einer Bauleistung und die eines ihrer Abrechnungsbereiche."));
    return OpenedTarget::Window(new CDialogAbrBereichBearbeiten(app.Db(), work, area, &app.Frame()));
}

// Sets the selection to the work's measure and id, keeps the current sheet, and switches to the
// evaluation view. "markiert" sends ID_FARBE through the frame, which flips the colour marks, so
// the marks end up on only if they were off before.
OpenedTarget OpenAuswertungTarget(CVeltronaApp& app, const QStringList& arguments) {
    int workId = -1;
    CBauleistung work;
    if (!ParseTargetId(arguments, 0, workId) || !app.Db().Get(workId, work))
        return OpenedTarget::Failure(
            QString::fromUtf8("\"evaluation\" erwartet die Nummer einer Bauleistung."));
    CSelection& selection = app.Selection();
    selection.Set(work.Baumassnahme_ID, workId, selection.SheetId());
    app.SwitchView(ViewKind::Auswertung, QString::fromUtf8("Auswertung"));
    if (arguments.size() > 1 && arguments[1] == QLatin1String("markiert")) {
        app.Frame().OnCommand(res::ID_FARBE);
        if (auto* view = qobject_cast<CViewAuswertung*>(app.Frame().ActiveView()))
            view->Canvas()->ScrollToHeadings();
    }
    return OpenedTarget::Window(&app.Frame());
}

} // namespace veltrona
