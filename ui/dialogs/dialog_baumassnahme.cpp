/*
 * Edits a project and stores it through StoreProject. The constructor loads the project unless its
 * ID is negative. It then builds the form, fills the contractor and client lists, and selects the
 * project's parties, or the database defaults for a new project. A change of list selection
 * refreshes the two read-only address lines beneath it. On OK, CheckInput gives the first failing
 * check's message, and Store writes a copy that becomes m_project only on success.
 */
#include "ui/dialogs/dialog_baumassnahme.h"

#include "core/db.h"
#include "edit/work_store.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/dialogs/new_entry_button.h"
#include "ui/dialogs/text_limit.h"
#include "ui/main_frame.h"
#include "ui/veltrona_app.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

constexpr int kDialogId = 138;
constexpr int kName = 1155;
constexpr int kContractor = 1157;
constexpr int kContractorLine2 = 1176;
constexpr int kContractorLine3 = 1177;
constexpr int kClient = 1206;
constexpr int kClientLine2 = 1175;
constexpr int kClientLine3 = 1178;
constexpr int kRemarks = 1017;
constexpr int kCostCentre = 1173;
// The value-list dialogs of the two parties.
constexpr int kContractorList = 189;
constexpr int kClientList = 133;

} // namespace

CDialogBaumassnahme::CDialogBaumassnahme(CDb& db, const QString& caption, int projectId, QWidget* parent)
    : QDialog(parent), m_db(db), m_isNew(projectId < 0) {
    setObjectName(QString("dlg%1").arg(kDialogId));
    setWindowTitle(caption);
    // The result of Get is not checked here; OpenProjectDialog makes sure the project exists
    // before it builds the dialog.
    if (!m_isNew)
        m_db.Get(projectId, m_project);
    BuildLayout();
    // The lists are connected in BuildLayout, so filling and selecting already trigger the line
    // refreshes; FillLists still calls them itself at the end.
    FillLists();
    m_name->setText(Q(m_project.Name));
    m_remarks->setPlainText(RemarkToEdit(m_project.Bemerkungen));
    m_costCentre->setText(Q(m_project.Kostenstelle));
}

void CDialogBaumassnahme::BuildLayout() {
    m_name = MakeEdit(kName, this);
    m_contractor = MakeList(kContractor, this);
    m_contractorLine2 = MakeReadOnlyEdit(kContractorLine2, this);
    m_contractorLine3 = MakeReadOnlyEdit(kContractorLine3, this);
    m_client = MakeList(kClient, this);
    m_clientLine2 = MakeReadOnlyEdit(kClientLine2, this);
    m_clientLine3 = MakeReadOnlyEdit(kClientLine3, this);
    m_remarks = MakeRemarkEdit(kRemarks, this);
    // The field is four text lines tall plus a small margin for the frame.
    m_remarks->setFixedHeight(m_remarks->fontMetrics().lineSpacing() * 4 + 12);
    m_costCentre = MakeEdit(kCostCentre, this);
    QDialogButtonBox* buttons = MakeOkCancel(this);
    // Each new-entry button gets its party's value-list dialog, the list, and a callback that
    // refills that list from the database.
    QPushButton* newContractor = MakeNewEntryButton(
        m_db, kContractorList, m_contractor, [this] { FillContractors(); }, this);
    QPushButton* newClient = MakeNewEntryButton(
        m_db, kClientList, m_client, [this] { FillClients(); }, this);

    auto* defaults = new QGroupBox(QString::fromUtf8("Vorgaben für Bauleistung"), this);
    auto* defaultsGrid = new QGridLayout(defaults);
    defaultsGrid->addWidget(MakeLabel("Auftragnehmer:", defaults), 0, 0);
    defaultsGrid->addWidget(m_contractor, 0, 1);
    defaultsGrid->addWidget(newContractor, 0, 2);
    defaultsGrid->addWidget(m_contractorLine2, 1, 1);
    defaultsGrid->addWidget(m_contractorLine3, 2, 1);
    defaultsGrid->addWidget(MakeLabel("Auftraggeber:", defaults), 3, 0);
    defaultsGrid->addWidget(m_client, 3, 1);
    defaultsGrid->addWidget(newClient, 3, 2);
    defaultsGrid->addWidget(m_clientLine2, 4, 1);
    defaultsGrid->addWidget(m_clientLine3, 5, 1);
    defaultsGrid->setColumnStretch(1, 1);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Name der Baumaßnahme:", this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(defaults, 1, 0, 1, 2);
    grid->addWidget(MakeLabel("Bemerkungen (intern):", this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_remarks, 2, 1);
    grid->addWidget(MakeLabel("Kostenstelle:", this), 3, 0);
    grid->addWidget(m_costCentre, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setMinimumWidth(520);

    SetTabChain({m_name, m_contractor, newContractor, m_client, newClient, m_remarks, m_costCentre, buttons});
    // Every selection change rewrites that party's address lines, including the changes caused by
    // clear and addItem while the list is filled.
    connect(m_contractor, &QComboBox::currentIndexChanged, this, &CDialogBaumassnahme::ShowContractorLines);
    connect(m_client, &QComboBox::currentIndexChanged, this, &CDialogBaumassnahme::ShowClientLines);
}

void CDialogBaumassnahme::FillContractors() {
    m_contractor->clear();
    // Each item shows the first line and carries the ID as its data, which SelectedId and SelectId
    // read.
    for (const CAN& contractor : m_db.All<CAN>())
        m_contractor->addItem(Q(contractor.AN1), contractor.Auftragnehmer_ID);
}

void CDialogBaumassnahme::FillClients() {
    m_client->clear();
    for (const CAG& client : m_db.All<CAG>())
        m_client->addItem(Q(client.AG1), client.Auftraggeber_ID);
}

void CDialogBaumassnahme::FillLists() {
    FillContractors();
    FillClients();
    // A new project takes the database defaults. An ID that is not in the list leaves no item
    // selected, and CheckInput then rejects it.
    SelectId(m_contractor, m_isNew ? m_db.Defaults().AN_ID : m_project.Auftragnehmer_ID);
    SelectId(m_client, m_isNew ? m_db.Defaults().AG_ID : m_project.Auftraggeber_ID);
    ShowContractorLines();
    ShowClientLines();
}

void CDialogBaumassnahme::ShowContractorLines() {
    CAN contractor;
    const int id = SelectedId(m_contractor);
    // No selection, or an ID that cannot be loaded, empties both lines.
    if (id < 0 || !m_db.Get(id, contractor))
        contractor = CAN{};
    m_contractorLine2->setText(Q(contractor.AN2));
    m_contractorLine3->setText(Q(contractor.AN3));
}

void CDialogBaumassnahme::ShowClientLines() {
    CAG client;
    const int id = SelectedId(m_client);
    if (id < 0 || !m_db.Get(id, client))
        client = CAG{};
    m_clientLine2->setText(Q(client.AG2));
    m_clientLine3->setText(Q(client.AG3));
}

// The checks run in this order: name present, name unique, contractor chosen, client chosen.
std::string CDialogBaumassnahme::CheckInput() {
    const std::string name = S(m_name->text());
    if (name.empty()) {
        m_name->setFocus();
        return "Sie müssen der Baumaßnahme einen Namen geben!";
    }
    // Uniqueness is checked only for a new project or a changed name; comparing IDs keeps the
    // project from matching itself.
    if (m_isNew || name != m_project.Name) {
        for (const CBaumassnahme& other : m_db.All<CBaumassnahme>())
            if (other.Name == name && other.Baumassnahme_ID != m_project.Baumassnahme_ID) {
                m_name->setFocus();
                return "Der Name der Baumaßnahme ist bereits\n"
                       "für eine andere Baumaßnahme vergeben!\n"
                       "\n"
                       "Wählen Sie bitte einen anderen Namen aus.";
            }
    }
    if (SelectedId(m_contractor) < 0) {
        m_contractor->setFocus();
        return "Sie müssen einen Auftragnehmer wählen!";
    }
    if (SelectedId(m_client) < 0) {
        m_client->setFocus();
        return "Sie müssen einen Auftraggeber wählen!";
    }
    return {};
}

bool CDialogBaumassnahme::Store() {
    CBaumassnahme project = m_project;
    project.Name = S(m_name->text());
    // The IDs are narrowed to 16 bits for the record fields.
    project.Auftraggeber_ID = static_cast<std::int16_t>(SelectedId(m_client));
    project.Auftragnehmer_ID = static_cast<std::int16_t>(SelectedId(m_contractor));
    project.Bemerkungen = RemarkFromEdit(m_remarks->toPlainText());
    project.Kostenstelle = S(m_costCentre->text());
    // When ShowFailure reports a failed store, a second message says whether adding or updating
    // failed, and the dialog stays open.
    if (!ShowFailure(m_db.Prompt(), StoreProject(m_db, project, m_isNew))) {
        m_db.Prompt().ShowMessage(m_isNew ? "Die Baumaßnahme konnte nicht hinzugefügt werden!"
                                          : "Die Baumaßnahme konnte nicht aktualisiert werden!",
                                  MsgIcon::Warning);
        return false;
    }
    // m_project is replaced only after a successful store, so Project() holds the stored values.
    m_project = project;
    return true;
}

void CDialogBaumassnahme::accept() {
    // Overlong text is refused before any check, and the dialog closes only after both the checks
    // and the store succeed.
    if (RefuseTooLongText(m_db.Prompt(), this))
        return;
    if (const std::string problem = CheckInput(); !problem.empty()) {
        m_db.Prompt().ShowMessage(problem, MsgIcon::Warning);
        return;
    }
    if (Store())
        QDialog::accept();
}

OpenedTarget OpenProjectDialog(CVeltronaApp& app, const QStringList& arguments) {
    int id = -1;
    // No argument means a new project; an argument that does not parse as an ID fails the target.
    if (!arguments.isEmpty() && !ParseTargetId(arguments, 0, id))
        return OpenedTarget::Failure(
            QString::fromUtf8("\"dialog:138\" erwartet die Nummer einer Baumaßnahme."));
    CBaumassnahme project;
    // Only a non-negative ID is looked up, so an unknown project is refused before the dialog is
    // built.
    if (id >= 0 && !app.Db().Get(id, project))
        return OpenedTarget::Failure(QString::fromUtf8("Die Baumaßnahme %1 gibt es nicht.").arg(id));
    const QString caption = QString::fromUtf8(id < 0 ? "Neue Baumaßnahme" : "Baumaßnahme bearbeiten");
    // The dialog is parented to the main frame and returned as a window.
    return OpenedTarget::Window(new CDialogBaumassnahme(app.Db(), caption, id, &app.Frame()));
}

} // namespace veltrona
