/*
 * Lists the billing areas of one construction work and lets the user create, change, delete and
 * pick one. Reload is the one way the list is refreshed: it selects the work's areas ordered by
 * AbrBer_ID, refills CListAbrBereiche, reselects a given id and updates the buttons. NewArea,
 * ChangeArea and DeleteArea each call it after a change, and editing goes through
 * CDialogAbrBereichBearbeiten. accept closes the dialog only when a row is selected and keeps its
 * id for SelectedArea.
 */
#include "ui/evaluation/dialog_abr_bereich.h"

#include "core/db.h"
#include "edit/abr_bereich_rules.h"
#include "eval/konvert.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/evaluation/dialog_abr_bereich_bearbeiten.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// These numbers become the object names of the dialog and its controls.
constexpr int kDialogId = 173;
constexpr int kList = 1167;
constexpr int kNew = 1168;
constexpr int kChange = 1169;
constexpr int kDelete = 1170;

} // namespace

// The first column has no title and shows nothing: it carries the row's id.
CListAbrBereiche::CListAbrBereiche(QWidget* parent)
    : CSortList({{"", Qt::AlignLeft, 16},
                 {"LfdNr", Qt::AlignHCenter, 80},
                 {"von Station", Qt::AlignHCenter, 100},
                 {"bis Station", Qt::AlignHCenter, 100},
                 {"Auftraggeber", Qt::AlignLeft, 172},
                 {"Kostenstelle", Qt::AlignLeft, 172}},
                /*ascending=*/true, parent) {
    setObjectName(ControlName(kList));
}

void CListAbrBereiche::Fill(CDb& db, const std::vector<CAbrBereich>& areas, int notation) {
    // The list is sized for all areas before any row is written.
    Reset(static_cast<int>(areas.size()));
    for (int row = 0; row < static_cast<int>(areas.size()); ++row) {
        const CAbrBereich& area = areas[row];
        CAG client;
        // An area whose client cannot be read falls back to a default client record instead of
        // whatever the failed read left.
        if (!db.Get(area.Auftraggeber_ID, client))
            client = CAG{};
        SetCell(row, 0, QString());
        // The row id is the area's AbrBer_ID; SelectId and FirstSelectedId work with this id, not
        // with the row number.
        SetRowId(row, area.AbrBer_ID);
        // The running numbers the area covers, in order of the first.
        SetCell(row, 1, Q(CKonvert::General(area.LfdNr_von) + " - " + CKonvert::General(area.LfdNr_bis)),
                double{area.LfdNr_von});
        // As for the running numbers, the last argument is the sort key: stations sort by their
        // numeric value rather than their text, while client and cost centre sort by their text.
        SetCell(row, 2, Q(CKonvert::StationText(area.Station_Anfang, notation)), double{area.Station_Anfang});
        SetCell(row, 3, Q(CKonvert::StationText(area.Station_Ende, notation)), double{area.Station_Ende});
        SetCell(row, 4, Q(client.AG1), Q(client.AG1));
        SetCell(row, 5, Q(area.Kostenstelle), Q(area.Kostenstelle));
    }
}

CDialogAbrBereich::CDialogAbrBereich(CDb& db, const CBauleistung& work, int shownArea, QWidget* parent)
    : QDialog(parent), m_db(db), m_work(work) {
    // Gives the object name "dlg173".
    setObjectName(QString("dlg%1").arg(kDialogId));
    setWindowTitle(QString::fromUtf8("Abrechnungs-Bereiche"));
    m_list = new CListAbrBereiche(this);
    // With single selection, FirstSelectedId is the one selected area.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    QPushButton* create = MakeButton("Neuer Bereich", kNew, this);
    m_change = MakeButton("Bereich ändern", kChange, this);
    m_delete = MakeButton("Bereich löschen", kDelete, this);
    connect(create, &QPushButton::clicked, this, &CDialogAbrBereich::NewArea);
    connect(m_change, &QPushButton::clicked, this, &CDialogAbrBereich::ChangeArea);
    connect(m_delete, &QPushButton::clicked, this, &CDialogAbrBereich::DeleteArea);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &CDialogAbrBereich::UpdateButtons);
    // A double click opens the change dialog for the selected row, just as the change button does.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &CDialogAbrBereich::ChangeArea);

    auto* side = new QVBoxLayout;
    side->addWidget(create);
    side->addWidget(m_change);
    side->addWidget(m_delete);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MakeOkCancel(this));
    resize(860, 300);
    // Preselects the area the evaluation shows now; -1 leaves the list without a selection.
    Reload(shownArea);
}

void CDialogAbrBereich::Reload(int selectId) {
    const auto areas =
        m_db.Select<CAbrBereich>("Bauleistung_ID", Value{std::int64_t{m_work.Bauleistung_ID}}, "AbrBer_ID");
    m_list->Fill(m_db, areas, CKonvert::Notation(m_work));
    // Cleared first so no old selection carries over into the refilled list; afterwards only
    // selectId is selected, and -1 leaves nothing selected.
    m_list->clearSelection();
    if (selectId >= 0)
        m_list->SelectId(selectId);
    // Called here so the buttons match the refilled list even when no selection change is
    // signalled.
    UpdateButtons();
}

void CDialogAbrBereich::UpdateButtons() {
    // A negative id means no row is selected; change and delete are then disabled.
    const bool selected = m_list->FirstSelectedId() >= 0;
    m_change->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void CDialogAbrBereich::NewArea() {
    CAbrBereich area;
    CDialogAbrBereichBearbeiten dialog(m_db, m_work, area, this);
    if (dialog.exec() == QDialog::Accepted)
        Reload(dialog.Area().AbrBer_ID);
}

void CDialogAbrBereich::ChangeArea() {
    CAbrBereich area;
    const int id = m_list->FirstSelectedId();
    // Nothing happens when no row is selected or the area can no longer be read.
    if (id < 0 || !m_db.Get(id, area))
        return;
    CDialogAbrBereichBearbeiten dialog(m_db, m_work, area, this);
    if (dialog.exec() == QDialog::Accepted)
        Reload(id);
}

void CDialogAbrBereich::DeleteArea() {
    const int id = m_list->FirstSelectedId();
    if (id < 0)
        return;
    if (m_db.Prompt().AskDestructive("Soll der Abrechnungsbereich wirklich gelöscht werden?",
                                     MsgButtons::YesNoCancel) != MsgAnswer::Yes)
        return;
    const EditResult result = DeleteAbrBereich(m_db, id);
    // A failure without a message shows nothing, and the list is reloaded in every case.
    if (!result.Ok() && !result.message.empty())
        m_db.Prompt().ShowMessage(result.message, MsgIcon::Warning);
    // The deleted row is gone after the reload, so nothing is selected.
    Reload(-1);
}

void CDialogAbrBereich::accept() {
    // OK with no selected row shows the warning and keeps the dialog open; m_selected then stays
    // negative.
    m_selected = m_list->FirstSelectedId();
    if (m_selected < 0) {
        m_db.Prompt().ShowMessage("Sie haben keinen Abrechnungsbereich selektiert!", MsgIcon::Warning);
        return;
    }
    QDialog::accept();
}

} // namespace veltrona
