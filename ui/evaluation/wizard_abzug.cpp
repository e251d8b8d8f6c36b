/*
 * Runs the four-page deduction wizard, whose pages share one SAbzugDaten draft built from the
 * database, the wizard's own copy of the evaluation and the start settings of the work. ShowPage
 * has a page load itself from the draft, and Take writes the page back. Next moves on only when
 * Take succeeds, while Back writes nothing. Both "Beenden" and "Druckvorschau" finish through
 * Finish, which takes the current page, stores the point counts into the settings, stores the
 * settings and areas together, and accepts only when that succeeds.
 */
#include "ui/evaluation/wizard_abzug.h"

#include "core/db.h"
#include "edit/abzug_store.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/evaluation/dialog_abzug1.h"
#include "ui/evaluation/dialog_abzug2.h"
#include "ui/evaluation/dialog_abzug3.h"
#include "ui/evaluation/dialog_abzug4.h"
#include "ui/main_frame.h"
#include "ui/veltrona_app.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// Index of the result page, where Next reads "Beenden" and the preview button appears.
constexpr int kLastPage = 3;
// The dialog numbers of the four pages, in page order, which are matched against the number of an
// --open target.
constexpr int kPageNumbers[] = {150, 198, 199, 200};

} // namespace

// m_evaluation is declared before m_daten, so it is initialised first and the draft can use the
// wizard's copy.
CWizardAbzug::CWizardAbzug(CDb& db, const CAuswertung& evaluation, QWidget* parent)
    : QDialog(parent), m_evaluation(evaluation),
      m_daten{db, m_evaluation, StartAbzugsberechnung(db, evaluation.Bauleistung().Bauleistung_ID), {}, {}},
      m_stack(new QStackedWidget(this)), m_back(MakeButton("< Zurück", 3, this)),
      m_next(MakeButton("Weiter >", 1, this)), m_cancel(MakeButton("Abbrechen", 2, this)),
      m_previewButton(MakeButton("Druckvorschau", 1092, this)) {
    setObjectName("CWizardAbzug");
    // The point counts come from the evaluation copy before any page loads them.
    m_daten.counts = CountPoints(m_evaluation);
    m_pages = {new CDialogAbzug1(this), new CDialogAbzug2(this), new CDialogAbzug3(this),
               new CDialogAbzug4(this)};
    for (CAbzugSeite* page : m_pages)
        m_stack->addWidget(page);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previewButton);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addSpacing(8);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stack, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    // Every button loses auto-default first and then Next alone gets it back, so Enter always
    // means Next.
    m_next->setDefault(true);
    for (QPushButton* button : {m_back, m_next, m_cancel, m_previewButton})
        button->setAutoDefault(false);
    m_next->setAutoDefault(true);
    connect(m_back, &QPushButton::clicked, this, &CWizardAbzug::Back);
    connect(m_next, &QPushButton::clicked, this, &CWizardAbzug::Next);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_previewButton, &QPushButton::clicked, this, [this] { Finish(true); });
    ShowPage(0);
}

const CDialogAbzug4* CWizardAbzug::ResultPage() const {
    return static_cast<const CDialogAbzug4*>(m_pages[kLastPage]);
}

void CWizardAbzug::ShowPage(int index) {
    m_page = index;
    CAbzugSeite* page = Page(index);
    page->Load(m_daten);
    m_stack->setCurrentWidget(page);
    setWindowTitle(page->Title());
    m_back->setEnabled(index > 0);
    m_next->setText(index == kLastPage ? QString::fromUtf8("Beenden") : QString::fromUtf8("Weiter >"));
    m_previewButton->setVisible(index == kLastPage);
    // The first field the user can type into or choose gets the focus.
    for (QWidget* child : page->findChildren<QWidget*>())
        if (child->isEnabled() && (child->focusPolicy() & Qt::TabFocus) != 0) {
            child->setFocus();
            break;
        }
}

void CWizardAbzug::Back() {
    // Going back keeps what the page shows; a field that cannot be read yet is checked when
    // the user comes forward again.
    if (m_page > 0)
        ShowPage(m_page - 1);
}

void CWizardAbzug::Next() {
    if (!Page(m_page)->Take(m_daten))
        return;
    if (m_page < kLastPage)
        ShowPage(m_page + 1);
    else
        Finish(false);
}

// A preview also takes the current page, so it stops on an unreadable field just as "Beenden"
// does. When storing fails, the wizard stays open and shows a warning only if a message came back.
void CWizardAbzug::Finish(bool preview) {
    if (!Page(m_page)->Take(m_daten))
        return;
    StorePointCounts(m_daten.settings, m_daten.counts);
    const EditResult result = StoreAbzugsberechnung(m_daten.db, m_daten.settings, m_daten.areas);
    if (!result.Ok()) {
        if (!result.message.empty())
            m_daten.db.Prompt().ShowMessage(result.message, MsgIcon::Warning);
        return;
    }
    m_previewRequested = preview;
    accept();
}

// Builds a fresh evaluation of the work, apart from any open view, and makes that work the
// selection. A page number that is not in kPageNumbers leaves the wizard on its first page.
OpenedTarget OpenAbzugWizardTarget(CVeltronaApp& app, const QStringList& arguments, int pageNumber) {
    int workId = -1;
    CBauleistung work;
    CAuswertung evaluation;
    if (!ParseTargetId(arguments, 0, workId) || !app.Db().Get(workId, work) ||
        !evaluation.BuildEvaluation(app.Db(), workId))
        return OpenedTarget::Failure(
            QString::fromUtf8("\"dialog:%1\" erwartet die Nummer einer Bauleistung.").arg(pageNumber));
    CSelection& selection = app.Selection();
    selection.Set(work.Baumassnahme_ID, workId, selection.SheetId());
    auto* wizard = new CWizardAbzug(app.Db(), evaluation, &app.Frame());
    // The page shows the stored settings as they are, without the checks of the pages before.
    for (int index = 0; index < static_cast<int>(std::size(kPageNumbers)); ++index)
        if (kPageNumbers[index] == pageNumber)
            wizard->ShowPage(index);
    return OpenedTarget::Window(wizard);
}

} // namespace veltrona
