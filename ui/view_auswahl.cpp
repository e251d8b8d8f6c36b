/*
 * The selection view of the main window: three stacked groups let the user pick a construction
 * project, one of its construction works and the measurement sheets of that work, with buttons
 * that open dialogs, switch to another view or delete at each level. The document's CSelection
 * holds the chosen project, work and sheet ids; the view writes them when the user picks a row and
 * re-reads them when the document signals a data change or a move made elsewhere. While the view
 * moves the selection itself, m_filling is set, so its own selectionChanged handler does not fill
 * the lists a second time. UpdateButtons, which ShowTexts calls after each refill, and
 * RecomputeLevellingRule derive the button states and publish the menu command states to the main
 * window.
 */
#include "ui/view_auswahl.h"

#include "core/db.h"
#include "core/selection.h"
#include "edit/deletion_question.h"
#include "edit/sheet_operations.h"
#include "edit/work_store.h"
#include "eval/calibration_check.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "resources/app_texts.h"
#include "resources/resource_ids.h"
#include "ui/about_dialog.h"
#include "ui/dialogs/dialog_bauleistung.h"
#include "ui/dialogs/dialog_baumassnahme.h"
#include "ui/document_signals.h"
#include "ui/main_frame.h"
#include "ui/selection_texts.h"
#include "ui/sort_list.h"
#include "ui/valuelists/further_settings_dialog.h"
#include "ui/veltrona_app.h"
#include "ui/work_sheet_printing.h"

#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace veltrona {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
// Widgets are named "c" plus their resource number, so id 1005 gives "c1005"; the view itself gets
// "dlg" plus its dialog number.
QString Name(int id) {
    return QString("c%1").arg(id);
}

// Texts are held with "\r\n" line ends; the edit wants plain line feeds.
QString EditText(const std::string& text) {
    return Q(text).replace("\r\n", "\n");
}

// Pads to at least three characters with leading blanks: 7 gives "  7", 42 gives " 42", and 1234
// stays "1234". Used as the sort key too, so numbers up to 999 keep their numeric order when
// compared as text.
QString Number3(int value) {
    return QString::asprintf("%3d", value);
}

// Dates sort by day, as their "%Y%m%d" text.
QString DateKey(std::int32_t seconds) {
    // A zero (no date stored) is replaced by a fixed instant, so an empty date still gets an
    // eight-digit key. Year, month and day appear in that order, so comparing the keys as text
    // orders them by date. The conversion uses local time.
    return QDateTime::fromSecsSinceEpoch(seconds == 0 ? 946684800 : seconds).toString("yyyyMMdd");
}

// Not auto-default, so no button becomes the default that Enter would press; Enter in the sheet
// list is handled by the event filter instead.
QPushButton* Button(const char* text, int id, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(Name(id));
    button->setAutoDefault(false);
    return button;
}

// No wrapping keeps the blank-aligned columns of the info texts intact. Tab moves focus onward
// instead of being taken by the edit.
QPlainTextEdit* InfoEdit(int id, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(Name(id));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setTabChangesFocus(true);
    return edit;
}

// The band along the left edge of the form (bitmap 181) with the program picture on top.
class CBand : public QWidget {
public:
    // 40 pixels leave room for the 32-pixel picture drawn 4 pixels from the left edge.
    explicit CBand(QWidget* parent) : QWidget(parent) {
        setObjectName("b181");
        setFixedWidth(40);
    }

protected:
    // Fills the band with a gradient from dark on the left to lighter on the right, draws the
    // 32-pixel program picture at the top, then writes the program name in bold, 1.3 times the
    // normal size, turned to run from bottom to top.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient band(0, 0, width(), 0);
        band.setColorAt(0, QColor(45, 45, 52));
        band.setColorAt(1, QColor(95, 95, 105));
        p.fillRect(rect(), band);
        p.drawPixmap(4, 6, ProgramPicture(32));
        p.setPen(QColor(235, 235, 240));
        QFont font = p.font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        p.setFont(font);
        // The origin moves to the horizontal centre plus half the font ascent (less 2 pixels), 10
        // pixels above the bottom. After the -90 degree turn the baseline runs upward at that x
        // and the letters rise to its left, so the glyph bodies sit about centred in the band.
        p.translate(width() / 2.0 + p.fontMetrics().ascent() / 2.0 - 2, height() - 10);
        p.rotate(-90);
        p.drawText(0, 0, QString::fromUtf8(res::kProgramName));
    }
};

} // namespace

// The layout must exist before ListenToDocument and RecomputeLevellingRule run, because
// PublishCommands reads the project list. Signals() is dereferenced here, so the view can only be
// made after CVeltronaApp::Start has opened the document.
CViewAuswahl::CViewAuswahl(CVeltronaApp& app, QWidget* parent) : CView(parent), m_app(app) {
    setObjectName(QString("dlg%1").arg(res::IDD_AUSWAHL));
    BuildLayout();
    ListenToDocument();
    RecomputeLevellingRule();
}

CDb& CViewAuswahl::Db() {
    return m_app.Db();
}

CSelection& CViewAuswahl::Selection() {
    return m_app.Selection();
}

void CViewAuswahl::ListenToDocument() {
    // First, so that the fills below publish the rule of the work they show.
    connect(&m_app.Signals(), &CDocumentSignals::dataChanged, this, [this](const CChangeSet& changes) {
        // Only a change to works or LZA rows can alter whether the selected work's rule allows the
        // levelling import.
        if (changes.Touches<CBauleistung, CLZA>())
            RecomputeLevellingRule();
    });
    // The rule also follows the selected work, as a different work can have a different LZA.
    connect(&m_app.Signals(), &CDocumentSignals::workSelected, this, &CViewAuswahl::RecomputeLevellingRule);
    // Connected after the rule handler, so the rule is current before this handler refills the
    // lists and publishes the command states.
    connect(&m_app.Signals(), &CDocumentSignals::dataChanged, this, &CViewAuswahl::OnDataChanged);
    connect(&m_app.Signals(), &CDocumentSignals::selectionChanged, this, [this] {
        // Only the moves made elsewhere (a dialog, an import) need the lists filled here.
        if (!m_filling)
            OnSelectionMoved(true, true);
    });
}

// A change to projects, clients or contractors refills the project list as well; a change only to
// works, sheets, places, LZA or objects refreshes the work and sheet parts. Any other change
// leaves the view untouched. Example: an edited COrt row sets below but not projects, so only
// Refresh runs.
void CViewAuswahl::OnDataChanged(const CChangeSet& changes) {
    const bool projects = changes.Touches<CBaumassnahme, CAG, CAN>();
    const bool below = projects || changes.Touches<CBauleistung, CAufmassblatt, COrt, CLZA, CBLObjekt>();
    if (!projects && !below)
        return;
    // Saving opens the connection anew without changing a row: the user's marked sheets stay.
    std::vector<int> marked;
    // FillSheetList clears the sheet selection, so the marked sheet ids are collected before the
    // refill; ids are stored instead of rows because the refill re-sorts the rows.
    if (changes.reset)
        for (const QModelIndex& index : m_sheets->selectionModel()->selectedRows())
            marked.push_back(m_sheets->RowId(index.row()));
    // Moves of the selection made by the fills (such as FillWorkList choosing the first work) do
    // not reach OnSelectionMoved through the selectionChanged handler while this is set; the flag
    // returns to its old value at the end of the scope.
    QScopedValueRollback filling(m_filling, true);
    if (projects)
        FillProjectList();
    Refresh();
    // Each remembered id is marked again in its new row; ids that no longer have a row (RowOfId
    // below 0) are skipped. Signals are blocked so UpdateButtons does not run once per row; it
    // runs once afterwards.
    if (!marked.empty()) {
        const QSignalBlocker block(m_sheets);
        for (int id : marked)
            if (const int row = m_sheets->RowOfId(id); row >= 0)
                m_sheets->selectionModel()->select(m_sheets->model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        UpdateButtons();
    }
}

// Brings the widgets in line with CSelection after a move: the project row and info only when the
// project moved, then the work list and sheet list, and always the info texts and buttons.
void CViewAuswahl::OnSelectionMoved(bool projectMoved, bool workMoved) {
    QScopedValueRollback filling(m_filling, true);
    if (projectMoved) {
        const QSignalBlocker block(m_projects);
        // The row is set only when it differs, so an unchanged selection is not reset; the blocker
        // keeps OnProjectSelected from running for this programmatic change.
        if (m_projects->FirstSelectedId() != Selection().ProjectId())
            m_projects->SelectId(Selection().ProjectId());
        ShowProjectInfo(Selection().ProjectId());
    }
    if (projectMoved || workMoved) {
        // FillWorkList may change the work id (to the project's first work), so it must run before
        // FillSheetList, which reads that id.
        FillWorkList();
        FillSheetList();
    }
    ShowTexts();
}

// The text stays empty when no project is chosen (id below 0) or the row cannot be read.
void CViewAuswahl::ShowProjectInfo(int projectId) {
    m_projectInfo.clear();
    CBaumassnahme project;
    if (projectId >= 0 && Db().Get(projectId, project)) {
        CAG client;
        CAN contractor;
        Db().Get(project.Auftraggeber_ID, client);
        Db().Get(project.Auftragnehmer_ID, contractor);
        m_projectInfo = ProjectInfoText(client.AG1, contractor.AN1, project.Bemerkungen);
    }
}

void CViewAuswahl::BuildLayout() {
    // The last argument is the initial sort direction: projects start descending, sheets
    // ascending. The numbers are column widths.
    m_projects = new CSortList({{" Nr", Qt::AlignRight, 30},
                                {QString::fromUtf8("Baumaßnahme"), Qt::AlignLeft, 200},
                                {"Erstellungsdatum", Qt::AlignHCenter, 100},
                                {QString::fromUtf8("letzte Änderung"), Qt::AlignHCenter, 100},
                                {"Bemerkungen", Qt::AlignLeft, 400}},
                               /*ascending=*/false, this);
    m_projects->setObjectName(Name(res::IDC_LIST_BM));
    m_sheets = new CSortList({{" Nr", Qt::AlignRight, 46},
                              {"Station von", Qt::AlignHCenter, 110},
                              {"Station bis", Qt::AlignHCenter, 110},
                              {"Eingaben", Qt::AlignLeft, 200},
                              {"Ort", Qt::AlignLeft, 120},
                              {"Datum", Qt::AlignHCenter, 103},
                              {"Angelegt am", Qt::AlignHCenter, 103},
                              {QString::fromUtf8("Letzte Änderung"), Qt::AlignHCenter, 140},
                              {"Bemerkungen", Qt::AlignLeft, 400}},
                             /*ascending=*/true, this);
    m_sheets->setObjectName(Name(res::IDC_LIST_AB));
    // Several sheets can be marked with Ctrl and Shift; edit and delete act on the first selected
    // one.
    m_sheets->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_works = new QComboBox(this);
    m_works->setObjectName(Name(res::IDC_COMBO_BL));
    m_works->setMinimumWidth(260);
    m_works->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_projectInfoEdit = InfoEdit(res::IDC_BM_INFO, this);
    m_projectInfoEdit->setFixedWidth(300);
    m_workInfoEdit = InfoEdit(res::IDC_BL_INFO, this);
    // The station lines are aligned with blanks: that needs a fixed-pitch font.
    m_workInfoEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Five text lines plus 12 pixels for frame and margins; with a line spacing of 15 pixels the
    // edit is 87 pixels high.
    m_workInfoEdit->setFixedHeight(m_workInfoEdit->fontMetrics().lineSpacing() * 5 + 12);

    // Each button has its own Alt letter. The three groups share their texts, so the project
    // group has the first letters, the work group the second and the sheet group the third;
    // none is a letter of the menu bar (Datei, Ansicht, Stammdaten, Vorschriften, Messgerät).
    auto* newProject = Button("&Neu", res::IDC_BM_NEU, this);
    m_editProjectButton = Button("&Bearbeiten", res::IDC_BM_BEARBEITEN, this);
    m_deleteProjectButton = Button("&Löschen", res::IDC_BM_LOESCHEN, this);
    m_evaluationButton = Button("Aus&wertung", res::IDC_AUSWERTUNG, this);
    m_newWorkButton = Button("N&eu", res::IDC_BL_NEU, this);
    m_editWorkButton = Button("Bea&rbeiten", res::IDC_BL_BEARBEITEN, this);
    m_deleteWorkButton = Button("Lös&chen", res::IDC_BL_LOESCHEN, this);
    m_newSheetButton = Button("Ne&u", res::IDC_AB_NEU, this);
    m_editSheetButton = Button("Bearbe&iten", res::IDC_AB_BEARBEITEN, this);
    m_deleteSheetButton = Button("Lösc&hen", res::IDC_AB_LOESCHEN, this);
    m_printAllButton = Button("Alle ausdruc&ken", res::IDC_ALLE_DRUCKEN, this);

    auto* projectGroup = new QGroupBox(QString::fromUtf8("Baumaßnahme"), this);
    projectGroup->setObjectName(Name(res::IDC_GROUP_BM));
    auto* projectButtons = new QHBoxLayout;
    for (QPushButton* button : {newProject, m_editProjectButton, m_deleteProjectButton})
        projectButtons->addWidget(button);
    auto* projectSide = new QVBoxLayout;
    projectSide->addLayout(projectButtons);
    projectSide->addWidget(m_projectInfoEdit, 1);
    auto* projectLayout = new QHBoxLayout(projectGroup);
    projectLayout->addWidget(m_projects, 1);
    projectLayout->addLayout(projectSide);

    auto* workGroup = new QGroupBox(QString::fromUtf8("Bauleistung"), this);
    workGroup->setObjectName(Name(res::IDC_GROUP_BL));
    auto* workLeft = new QVBoxLayout;
    workLeft->addWidget(m_works);
    workLeft->addWidget(m_evaluationButton, 0, Qt::AlignLeft);
    workLeft->addStretch(1);
    auto* workButtons = new QVBoxLayout;
    for (QPushButton* button : {m_newWorkButton, m_editWorkButton, m_deleteWorkButton})
        workButtons->addWidget(button);
    workButtons->addStretch(1);
    auto* workLayout = new QHBoxLayout(workGroup);
    workLayout->addLayout(workLeft);
    workLayout->addWidget(m_workInfoEdit, 1);
    workLayout->addLayout(workButtons);

    auto* sheetGroup = new QGroupBox(QString::fromUtf8("Aufmaßblatt"), this);
    sheetGroup->setObjectName(Name(res::IDC_GROUP_AB));
    auto* sheetButtons = new QVBoxLayout;
    for (QPushButton* button : {m_newSheetButton, m_editSheetButton, m_deleteSheetButton, m_printAllButton})
        sheetButtons->addWidget(button);
    sheetButtons->addStretch(1);
    auto* sheetLayout = new QHBoxLayout(sheetGroup);
    sheetLayout->addWidget(m_sheets, 1);
    sheetLayout->addLayout(sheetButtons);

    // The project and sheet groups share extra height equally; the work group keeps its natural
    // height.
    auto* groups = new QVBoxLayout;
    groups->addWidget(projectGroup, 1);
    groups->addWidget(workGroup, 0);
    groups->addWidget(sheetGroup, 1);
    auto* outer = new QHBoxLayout(this);
    // No margin on the left and top, so the band touches the window edge.
    outer->setContentsMargins(0, 0, 6, 6);
    outer->addWidget(new CBand(this));
    outer->addLayout(groups, 1);

    // Tab walks the view as it reads, from top left to bottom right, not in creation order.
    QWidget* const tabOrder[] = {
        m_projects,        newProject,        m_editProjectButton, m_deleteProjectButton,
        m_projectInfoEdit, m_works,           m_evaluationButton,  m_workInfoEdit,
        m_newWorkButton,   m_editWorkButton,  m_deleteWorkButton,  m_sheets,
        m_newSheetButton,  m_editSheetButton, m_deleteSheetButton, m_printAllButton};
    // Chains the widgets pairwise: 16 widgets give 15 setTabOrder calls, each placing one widget
    // after the one before it.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Picking a project row or a work writes the selection. A change of the marked sheets only
    // updates the buttons; the sheet id is written only when a sheet is opened or deleted.
    connect(m_projects, &QTableWidget::itemSelectionChanged, this, &CViewAuswahl::OnProjectSelected);
    connect(m_works, &QComboBox::currentIndexChanged, this, &CViewAuswahl::OnWorkSelected);
    connect(m_sheets, &QTableWidget::itemSelectionChanged, this, &CViewAuswahl::UpdateButtons);
    connect(m_sheets, &QTableWidget::cellDoubleClicked, this, [this] { OnEditSheet(); });
    // Enter opens the focused sheet as a double click does.
    m_sheets->installEventFilter(this);
    connect(newProject, &QPushButton::clicked, this, &CViewAuswahl::OnNewProject);
    connect(m_editProjectButton, &QPushButton::clicked, this, &CViewAuswahl::OnEditProject);
    connect(m_projects, &QTableWidget::cellDoubleClicked, this, [this] { OnEditProject(); });
    connect(m_newWorkButton, &QPushButton::clicked, this, &CViewAuswahl::OnNewWork);
    connect(m_editWorkButton, &QPushButton::clicked, this, &CViewAuswahl::OnEditWork);
    connect(m_deleteProjectButton, &QPushButton::clicked, this, &CViewAuswahl::DeleteProject);
    connect(m_deleteWorkButton, &QPushButton::clicked, this, &CViewAuswahl::DeleteWork);
    connect(m_deleteSheetButton, &QPushButton::clicked, this, &CViewAuswahl::DeleteSheet);
    connect(m_newSheetButton, &QPushButton::clicked, this, &CViewAuswahl::OnNewSheet);
    connect(m_editSheetButton, &QPushButton::clicked, this, &CViewAuswahl::OnEditSheet);
    connect(m_evaluationButton, &QPushButton::clicked, this, &CViewAuswahl::OnEvaluation);
    // "Alle ausdrucken" prints without a preview; the guard repeats the rule by which
    // UpdateButtons enables the button.
    connect(m_printAllButton, &QPushButton::clicked, this, [this] {
        if (m_sheetCount > 0 && m_print)
            m_print(/*preview=*/false);
    });
}

// The first fill: the project list, then the works and sheets of the stored selection, the texts
// and the caption.
void CViewAuswahl::OnInitialUpdate() {
    FillProjectList();
    Refresh();
    m_app.SetTitle(QString::fromUtf8(res::kTitleAuswahl));
}

// The project list is not refilled on activation; it follows the project data changes through
// OnDataChanged.
void CViewAuswahl::OnActivate() {
    // The lists are hidden while they are rebuilt, so they do not flicker row by row.
    for (QWidget* list :
         {static_cast<QWidget*>(m_projects), static_cast<QWidget*>(m_works), static_cast<QWidget*>(m_sheets)})
        list->setUpdatesEnabled(false);
    m_app.SetTitle(QString::fromUtf8(res::kTitleAuswahl));
    Refresh();
    for (QWidget* list :
         {static_cast<QWidget*>(m_projects), static_cast<QWidget*>(m_works), static_cast<QWidget*>(m_sheets)})
        list->setUpdatesEnabled(true);
}

// Order matters: FillWorkList may set the work id that FillSheetList reads, and ShowTexts shows
// what both built.
void CViewAuswahl::Refresh() {
    FillWorkList();
    FillSheetList();
    ShowTexts();
}

// The work text gets the calibration note listing the sheet numbers that FillSheetList collected.
void CViewAuswahl::ShowTexts() {
    m_projectInfoEdit->setPlainText(EditText(m_projectInfo));
    m_workInfoEdit->setPlainText(
        EditText(WithCalibrationNote(m_workInfo, m_overdueSheets, m_uncalibratedSheets)));
    UpdateButtons();
}

// --- projects ------------------------------------------------------------------------------

void CViewAuswahl::FillProjectList() {
    // Cleared first, so no info stays when the selected project is no longer among the rows.
    m_projectInfo.clear();
    const std::vector<CBaumassnahme> projects = Db().All<CBaumassnahme>();
    // Blocked so that Reset and SelectId do not run OnProjectSelected, which would write the
    // selection and mark the database modified.
    const QSignalBlocker block(m_projects);
    m_projects->setUpdatesEnabled(false);
    m_projects->Reset(static_cast<int>(projects.size()));
    for (int row = 0; row < static_cast<int>(projects.size()); ++row) {
        const CBaumassnahme& project = projects[row];
        // The row id maps a row back to its project after any sort; the number column is both text
        // and sort key.
        m_projects->SetCell(row, 0, Number3(project.Baumassnahme_ID), Number3(project.Baumassnahme_ID));
        m_projects->SetRowId(row, project.Baumassnahme_ID);
        m_projects->SetCell(row, 1, Q(project.Name), Q(project.Name));
        m_projects->SetCell(row, 2, Q(CKonvert::DateText(project.angelegt_am)), DateKey(project.angelegt_am));
        m_projects->SetCell(row, 3, Q(CKonvert::DateText(project.geaendert_am)),
                            DateKey(project.geaendert_am));
        m_projects->SetCell(row, 4, Q(project.Bemerkungen));
        // The info of the selected project is built in the same pass, instead of reading the
        // project again in ShowProjectInfo.
        if (project.Baumassnahme_ID == Selection().ProjectId()) {
            CAG client;
            CAN contractor;
            Db().Get(project.Auftraggeber_ID, client);
            Db().Get(project.Auftragnehmer_ID, contractor);
            m_projectInfo = ProjectInfoText(client.AG1, contractor.AN1, project.Bemerkungen);
        }
    }
    // Keeps the column the list is sorted by; before any sort (negative column) it sorts by the
    // number column.
    m_projects->SortBy(m_projects->SortColumn() < 0 ? 0 : m_projects->SortColumn());
    // Selecting after sorting marks the row where the project ended up.
    m_projects->SelectId(Selection().ProjectId());
    m_projects->setUpdatesEnabled(true);
}

void CViewAuswahl::OnProjectSelected() {
    // A negative id means no row is selected; a click on the project already chosen only updates
    // the buttons.
    const int id = m_projects->FirstSelectedId();
    if (id < 0 || id == Selection().ProjectId()) {
        UpdateButtons();
        return;
    }
    {
        QScopedValueRollback filling(m_filling, true);
        // The work id becomes -1, so FillWorkList picks the project's first work; the sheet id is
        // passed on unchanged.
        Selection().Set(id, -1, Selection().SheetId());
    }
    // The flag is back to its old value here, and this call does the one refill the move needs.
    OnSelectionMoved(/*projectMoved=*/true, /*workMoved=*/true);
    // A new selection is worth keeping: closing asks to save, which stores it.
    Db().SetModified();
}

// --- construction works ----------------------------------------------------------------------

void CViewAuswahl::FillWorkList() {
    // The combo's signals are blocked, so clearing and refilling it does not run OnWorkSelected.
    m_workInfo.clear();
    const QSignalBlocker block(m_works);
    m_works->clear();
    m_workCount = 0;
    // Without a project the list is emptied, so no work of a deleted project stays selectable.
    if (Selection().ProjectId() < 0) {
        Selection().SetWorkId(-1);
        return;
    }
    // The works of the selected project, ordered by their id.
    const std::vector<CBauleistung> works = Db().Select<CBauleistung>(
        "Baumassnahme_ID", Value{std::int64_t{Selection().ProjectId()}}, "Bauleistung_ID");
    int remembered = -1;
    for (const CBauleistung& work : works) {
        // An unnamed work is listed as "unbenannt"; the item data carries the work id for
        // OnWorkSelected, OnEditWork and DeleteWork.
        m_works->addItem(work.Name.empty() ? QString::fromUtf8("unbenannt") : Q(work.Name),
                         work.Bauleistung_ID);
        if (work.Bauleistung_ID == Selection().WorkId())
            remembered = m_works->count() - 1;
    }
    m_workCount = m_works->count();
    // When the remembered work is not in this project, the first work is chosen and written back
    // to the selection; with no works the id becomes -1. Example: after a project change with work
    // -1, the lowest-id work becomes current.
    if (remembered < 0) {
        remembered = works.empty() ? -1 : 0;
        Selection().SetWorkId(works.empty() ? -1 : works.front().Bauleistung_ID);
    }
    // An index of -1 leaves the combo with no current item.
    m_works->setCurrentIndex(remembered);
    if (remembered >= 0)
        m_workInfo = WorkInfoText(works[remembered]);
}

void CViewAuswahl::OnWorkSelected(int index) {
    // -1 arrives when the combo is emptied; the same id again is no move.
    if (index < 0)
        return;
    const int id = m_works->itemData(index).toInt();
    if (id == Selection().WorkId())
        return;
    {
        QScopedValueRollback filling(m_filling, true);
        Selection().SetWorkId(id);
    }
    OnSelectionMoved(/*projectMoved=*/false, /*workMoved=*/true);
    Db().SetModified();
}

// --- sheets ----------------------------------------------------------------------------------

void CViewAuswahl::FillSheetList() {
    const QSignalBlocker block(m_sheets);
    m_sheets->setUpdatesEnabled(false);
    // Everything is reset even when no work is chosen, so layers, warnings and rows of the
    // previous work do not remain.
    m_sheets->Reset(0);
    m_layersInUse = {};
    m_overdueSheets.clear();
    m_uncalibratedSheets.clear();
    CBauleistung work;
    // With no work id, or a work that cannot be read, the list stays empty.
    if (Selection().WorkId() >= 0 && Db().Get(Selection().WorkId(), work)) {
        const std::vector<CAufmassblatt> sheets =
            Db().Select<CAufmassblatt>("Bauleistung_ID", Value{std::int64_t{work.Bauleistung_ID}});
        // The work's notation decides how station values are written; the raw value is the sort
        // key, so stations sort numerically.
        const int notation = CKonvert::Notation(work);
        // DS, BS, TS2, TS1, FS with the mix field that says the work has the layer.
        const std::array<std::pair<LayerMask, int>, 5> layers = {{{kLayerDS, work.Deckschicht_ID},
                                                                  {kLayerBS, work.Binderschicht_ID},
                                                                  {kLayerTS2, work.Tragschicht2_ID},
                                                                  {kLayerTS1, work.Tragschicht_ID},
                                                                  {kLayerFS, work.Fundschicht_ID}}};
        m_sheets->Reset(static_cast<int>(sheets.size()));
        const CCalibrationCheck calibration(Db());
        for (int row = 0; row < static_cast<int>(sheets.size()); ++row) {
            const CAufmassblatt& sheet = sheets[row];
            m_sheets->SetCell(row, 0, Number3(sheet.LfdNr), Number3(sheet.LfdNr));
            m_sheets->SetRowId(row, sheet.Aufmassblatt_ID);
            m_sheets->SetCell(row, 1, Q(CKonvert::StationText(sheet.Station_Anfang, notation)),
                              double{sheet.Station_Anfang});
            m_sheets->SetCell(row, 2, Q(CKonvert::StationText(sheet.Station_Ende, notation)),
                              double{sheet.Station_Ende});
            const QString eingaben = Q(EingabenText(sheet));
            m_sheets->SetCell(row, 3, eingaben, eingaben);
            m_sheets->SetCell(row, 4, Q(sheet.Ort), Q(sheet.Ort));
            m_sheets->SetCell(row, 5, Q(CKonvert::DateText(sheet.aufgestellt_am)),
                              DateKey(sheet.aufgestellt_am));
            m_sheets->SetCell(row, 6, Q(CKonvert::DateText(sheet.angelegt_am)), DateKey(sheet.angelegt_am));
            m_sheets->SetCell(row, 7, Q(CKonvert::DateText(sheet.geaendert_am)), DateKey(sheet.geaendert_am));
            m_sheets->SetCell(row, 8, Q(sheet.Bemerkungen));
            const CalibrationState state = calibration.StateOf(sheet);
            // A null warning means the sheet needs no note; an overdue sheet and a sheet without a
            // calibration are listed separately by their running number.
            if (const char* warning = CalibrationWarning(state)) {
                (state == CalibrationState::Overdue ? m_overdueSheets : m_uncalibratedSheets)
                    .push_back(sheet.LfdNr);
                // The date of the measurement in red, the reason in its tip.
                m_sheets->item(row, 5)->setForeground(Qt::red);
                for (int column = 0; column < m_sheets->columnCount(); ++column)
                    if (QTableWidgetItem* cell = m_sheets->item(row, column))
                        cell->setToolTip(QString::fromUtf8(warning));
            }
            // The layers measured on this sheet, joined from its five measurement types.
            const LayerMask measured =
                sheet.MessType1 | sheet.MessType2 | sheet.MessType3 | sheet.MessType4 | sheet.MessType5;
            // A layer counts as in use once any sheet measured it and the work has that layer set;
            // once true it stays true for the rest of the loop. RunWorkDialog passes this array
            // when a work is edited.
            for (size_t i = 0; i < layers.size(); ++i)
                if (!m_layersInUse[i] && IsLayerSet(layers[i].second) && (measured & layers[i].first))
                    m_layersInUse[i] = true;
        }
    }
    // Sheets always sort by their number after a fill, unlike projects, which keep the user's sort
    // column.
    m_sheets->SortBy(0);
    // The running numbers are sorted so the calibration note lists them in ascending order.
    std::sort(m_overdueSheets.begin(), m_overdueSheets.end());
    std::sort(m_uncalibratedSheets.begin(), m_uncalibratedSheets.end());
    m_workInfoEdit->setPlainText(
        EditText(WithCalibrationNote(m_workInfo, m_overdueSheets, m_uncalibratedSheets)));
    // The row count decides whether evaluation and printing are enabled.
    m_sheetCount = m_sheets->rowCount();
    // No sheet stays marked after a refill; OnDataChanged marks them again after a reset.
    m_sheets->clearSelection();
    m_sheets->setUpdatesEnabled(true);
}

// --- project and construction-work dialogs -----------------------------------------------------

void CViewAuswahl::OnNewProject() {
    // -1 asks the dialog for a new project.
    CDialogBaumassnahme dialog(Db(), QString::fromUtf8("Neue Baumaßnahme"), -1, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The lists follow the stored rows by themselves.
    Selection().Set(dialog.Project().Baumassnahme_ID, -1, -1);
}

// Edits the project of the selected row; with no row nothing happens.
void CViewAuswahl::OnEditProject() {
    const int id = m_projects->FirstSelectedId();
    if (id < 0)
        return;
    CDialogBaumassnahme dialog(Db(), QString::fromUtf8("Baumaßnahme bearbeiten"), id, this);
    dialog.exec();
}

void CViewAuswahl::OnNewWork() {
    // The project is taken from the list row, not from the selection.
    const int projectId = m_projects->FirstSelectedId();
    if (projectId < 0)
        return;
    RunWorkDialog(QString::fromUtf8("Neue Bauleistung"), projectId, -1);
}

void CViewAuswahl::OnEditWork() {
    const int index = m_works->currentIndex();
    if (index < 0)
        return;
    RunWorkDialog(QString::fromUtf8("Bauleistung bearbeiten"), Selection().ProjectId(),
                  m_works->itemData(index).toInt());
}

bool CViewAuswahl::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the sheet list are handled; everything else passes on.
    if (watched == m_sheets && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space selects the focused row (the list would take it as the start of a search).
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            // Space adds the focused row to the marked rows without clearing the others; Space is
            // consumed in any case, so the list never starts a search with it.
            if (const QModelIndex current = m_sheets->currentIndex(); current.isValid())
                m_sheets->selectionModel()->select(current,
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // The focused row is selected only when it is not marked yet, so a multiple selection
            // containing it stays; OnEditSheet then opens the first selected sheet, which need not
            // be the focused one.
            if (const QModelIndex current = m_sheets->currentIndex();
                current.isValid() && !m_sheets->selectionModel()->isRowSelected(current.row()))
                m_sheets->selectRow(current.row());
            OnEditSheet();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CViewAuswahl::RunWorkDialog(const QString& caption, int projectId, int workId) {
    // A new work gets an empty layer set; an edited work gets the layers its sheets measured.
    CDialogBauleistung dialog(Db(), caption, projectId, workId,
                              workId < 0 ? CDialogBauleistung::LayersInUse{} : m_layersInUse, this);
    dialog.SetFurtherSettings(FurtherSettingsEditor(Db()));
    const bool stored = dialog.exec() == QDialog::Accepted;
    // A new work is selected once it is stored.
    if (workId < 0 && dialog.Work().Bauleistung_ID >= 0)
        Selection().SetWorkId(dialog.Work().Bauleistung_ID);
    // After a stored work, no sheet is selected.
    if (stored)
        Selection().SetSheetId(-1);
    // Only when the dialog stored the work and asked for a data sheet does the preview open; the
    // branch runs when PrintWorkSheet returns false.
    if (stored && dialog.DataSheetRequested() &&
        !PrintWorkSheet(Db(), dialog.Work().Bauleistung_ID, m_app.Printer(), /*preview=*/true, this)) {
        // A preview closed without printing goes back to the work, once this dialog has gone.
        QMetaObject::invokeMethod(
            this, [this] { OnCommand(res::IDC_BL_BEARBEITEN); }, Qt::QueuedConnection);
    }
}

void CViewAuswahl::OnNewSheet() {
    // A new sheet needs a chosen work.
    if (Selection().WorkId() < 0)
        return;
    // Sheet id -1 before the switch, with the new-sheet caption, marks the sheet to come as new.
    Selection().SetSheetId(-1);
    m_app.SwitchView(ViewKind::Aufmass, QString::fromUtf8(res::kTitleNeuesBlatt));
}

void CViewAuswahl::OnEditSheet() {
    const int id = m_sheets->FirstSelectedId();
    if (id < 0)
        return;
    // The first selected sheet becomes the selected one before the measurement view is shown.
    Selection().SetSheetId(id);
    m_app.SwitchView(ViewKind::Aufmass, QString::fromUtf8(res::kTitleBlattBearbeiten));
}

void CViewAuswahl::OnEvaluation() {
    // The evaluation needs at least one sheet.
    if (m_sheetCount > 0)
        m_app.SwitchView(ViewKind::Auswertung, QString::fromUtf8(res::kTitleAuswertung));
}

// --- deleting --------------------------------------------------------------------------------

void CViewAuswahl::DeleteProject() {
    const int id = m_projects->FirstSelectedId();
    if (id < 0)
        return;
    {
        // The wait cursor lasts for the whole block: the scope count of the question, the question
        // dialog and the deletion.
        CWaitCursor wait(Db().Prompt());
        CBaumassnahme project;
        Db().Get(id, project);
        const std::string question =
            "Soll die Baumaßnahme wirklich gelöscht werden?\n\n" +
            DeletionQuestion("Baumaßnahme '" + project.Name + "'", ProjectScope(Db(), id));
        // Both No and Cancel end without deleting.
        if (Db().Prompt().AskDestructive(question, MsgButtons::YesNoCancel) != MsgAnswer::Yes)
            return;
        // The lists follow the deleted rows by themselves; a failed delete keeps the selection.
        if (ShowFailure(Db().Prompt(), veltrona::DeleteProject(Db(), id)))
            Selection().Clear();
    }
}

// The work shown in the combo is the one deleted.
void CViewAuswahl::DeleteWork() {
    const int index = m_works->currentIndex();
    if (index < 0)
        return;
    const int id = m_works->itemData(index).toInt();
    CBauleistung work;
    Db().Get(id, work);
    const std::string question = "Soll die Bauleistung wirklich gelöscht werden?\n\n" +
                                 DeletionQuestion(work.Name.empty() ? std::string("Bauleistung ohne Namen")
                                                                    : "Bauleistung '" + work.Name + "'",
                                                  WorkScope(Db(), id));
    // On success the project stays chosen and work and sheet become -1, so the next work list fill
    // picks the first remaining work.
    if (Db().Prompt().AskDestructive(question, MsgButtons::YesNoCancel) == MsgAnswer::Yes) {
        // A failed delete keeps the selection.
        if (ShowFailure(Db().Prompt(), veltrona::DeleteWork(Db(), id)))
            Selection().Set(Selection().ProjectId(), -1, -1);
    }
}

void CViewAuswahl::DeleteSheet() {
    const int id = m_sheets->FirstSelectedId();
    if (id < 0)
        return;
    // The sheet id is set before the question and stays set when the user declines.
    Selection().SetSheetId(id);
    CAufmassblatt sheet;
    if (!Db().Get(id, sheet))
        return;
    const std::string question =
        "Soll das Aufmaßblatt wirklich gelöscht werden?\n\n" +
        DeletionQuestion("Aufmaßblatt Nr. " + CKonvert::Int(sheet.LfdNr), SheetScope(Db(), id));
    if (Db().Prompt().AskDestructive(question, MsgButtons::YesNoCancel) != MsgAnswer::Yes)
        return;
    // Unlike DeleteProject, the wait cursor starts only after the user answered.
    CWaitCursor wait(Db().Prompt());
    if (ShowFailure(Db().Prompt(), veltrona::DeleteSheet(Db(), id)))
        Selection().SetSheetId(-1);
}

// --- commands --------------------------------------------------------------------------------

void CViewAuswahl::RecomputeLevellingRule() {
    // The levelling import is possible only when the selected work exists and the text of its LZA
    // is a levelling scheme.
    CBauleistung work;
    m_levellingPossible = Selection().WorkId() >= 0 && Db().Get(Selection().WorkId(), work) &&
                          IsLevellingScheme(Db().GetLZAText(work.LZA_ID));
    PublishCommands();
}

void CViewAuswahl::UpdateButtons() {
    // The work buttons follow the combo, the project buttons the list row, and a new sheet needs a
    // work.
    const bool workSelected = m_works->currentIndex() >= 0;
    const bool sheetSelected = m_sheets->FirstSelectedId() >= 0;
    const bool projectSelected = m_projects->FirstSelectedId() >= 0;
    m_editProjectButton->setEnabled(projectSelected);
    m_deleteProjectButton->setEnabled(projectSelected);
    m_newWorkButton->setEnabled(projectSelected);
    m_editWorkButton->setEnabled(workSelected);
    m_deleteWorkButton->setEnabled(workSelected);
    m_newSheetButton->setEnabled(workSelected);
    m_editSheetButton->setEnabled(sheetSelected);
    m_deleteSheetButton->setEnabled(sheetSelected);
    m_evaluationButton->setEnabled(m_sheetCount > 0);
    m_printAllButton->setEnabled(m_sheetCount > 0 && m_print);
    PublishCommands();
}

// Every command taken returns true even when its guard stops it, so the main window does not pass
// it on; unknown ids return false.
bool CViewAuswahl::OnCommand(int id) {
    switch (id) {
    case res::IDC_BL_BEARBEITEN:
        OnEditWork();
        return true;
    case res::ID_AUSWERTUNG:
        OnEvaluation();
        return true;
    case res::ID_EXPORT:
        // Exports the project of the selected list row.
        if (m_export && m_projects->FirstSelectedId() >= 0)
            m_export(m_projects->FirstSelectedId());
        return true;
    case res::ID_IMPORT:
        if (m_import)
            m_import();
        return true;
    case res::ID_NIVELLEMENT:
        if (m_levelling && CanImportLevelling())
            m_levelling();
        return true;
    case res::ID_FILE_PRINT:
    case res::ID_FILE_PRINT_PREVIEW:
        // Preview or print by the command id; both print the sheets of the selected work.
        if (m_print && m_sheetCount > 0)
            m_print(id == res::ID_FILE_PRINT_PREVIEW);
        return true;
    default:
        return false;
    }
}

// Each state is recomputed from the handlers and counts; PublishCommand emits commandStateChanged
// only for states that actually changed. None of these commands is ever checked.
void CViewAuswahl::PublishCommands() {
    const bool sheets = m_sheetCount > 0;
    PublishCommand(res::ID_AUSWERTUNG, CommandState{sheets, false});
    PublishCommand(res::ID_EXPORT, CommandState{m_export && m_projects->FirstSelectedId() >= 0, false});
    PublishCommand(res::ID_IMPORT, CommandState{static_cast<bool>(m_import), false});
    PublishCommand(res::ID_NIVELLEMENT, CommandState{m_levelling && m_levellingPossible, false});
    // Printing here prints the sheets of the selected construction work.
    PublishCommand(res::ID_FILE_PRINT, CommandState{m_print && sheets, false});
    PublishCommand(res::ID_FILE_PRINT_PREVIEW, CommandState{m_print && sheets, false});
}

} // namespace veltrona
