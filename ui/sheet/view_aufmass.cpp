/*
 * Edits one measurement sheet through a form of station range, five type and counter-pole lists,
 * and device and calibration, plus a grid of measured rows held by CSheetGridModel and a foot with
 * check result, remarks, place and date. Load fills every control from the sheet in the
 * application's selection while m_filling keeps the change handlers quiet, then marks both the
 * form and the model's undo stack clean. Form changes set m_formModified, and grid edits go
 * through the model's Apply onto its undo stack; together they decide IsModified and the published
 * save command. Save copies the controls back into m_sheet via TakeControlValues and hands sheet,
 * load and measured rows to StoreEditedSheet. OK, the save command, print and preview all go
 * through Save.
 */
#include "ui/sheet/view_aufmass.h"

#include "core/db.h"
#include "edit/defaults_store.h"
#include "edit/sheet_cell_notes.h"
#include "edit/sheet_walk.h"
#include "eval/calibration_check.h"
#include "eval/konvert.h"
#include "eval/regulation.h"
#include "resources/app_texts.h"
#include "resources/resource_ids.h"
#include "ui/deleted_work_watch.h"
#include "ui/grid/edit_ex.h"
#include "ui/grid/grid_view.h"
#include "ui/main_frame.h"
#include "ui/sheet/sheet_figures_panel.h"
#include "ui/sheet/sheet_grid_model.h"
#include "ui/sheet/sheet_print.h"
#include "edit/sheet_save.h"
#include "ui/step_actions.h"
#include "ui/veltrona_app.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>
#include <tuple>

namespace veltrona {

namespace {

// Commands of the grid's pop-up menu 177.
constexpr int kFillDown = 30001;
// Each id becomes its menu action's object name "cmd<id>" and selects the case in RunRowCommand.
constexpr int kCopyRows = 3002;
constexpr int kPasteRows = 3003;
constexpr int kDeleteRows = 3004;
constexpr int kEmptyRows = 3005;
constexpr int kDuplicateRow = 3006;

// Asked by OnCancel only when IsModified reports unsaved form or grid changes.
const char* const kLeaveQuestion =
    "Das Aufmaßblatt wird verlassen ohne zu speichern.\nEvtl. vorgenommene Änderungen gehen verloren!\n";
// Base text of the hint label; ShowHint appends the meaning of '*' for the work's special
// evaluation rule.
const char* const kHint = "Bitte '#' für fehlende Messwerte eintragen";
// Where the keys of the grid are told: the grid's status tip.
const char* const kGridKeys = "Tab/Umschalt+Tab: nächster/voriger Messwert, Eingabe: nach unten, "
                              "Strg+Pos1/Strg+Ende: erster/letzter Messwert, Strg+Tab: zum Fuß des Blatts, "
                              "Umschalt+F10: Menü der Zeile";
// Appended after ", '*' = " when the work's SpAuswertung equals kSpecialSH or kSpecialLSA
// respectively.
const char* const kHintSH = "Deckschicht auf 4,8 cm reduziert (SH)";
const char* const kHintLSA = "Spezielle Behandlung der Einbau- und Schichtdicke (LSA)";

// Turns the database's std::string fields into QString, reading their bytes as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Names a widget "c<id>" (id 1243 gives "c1243") and returns the same pointer, so creation and
// naming fit in one expression.
template <class W> W* Named(W* widget, int id) {
    widget->setObjectName(QString("c%1").arg(id));
    return widget;
}

// A stored zero means no date and is replaced by a fixed moment, so the result is always a valid
// date; the conversion runs in local time.
QDate DateOf(std::int32_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds == 0 ? 946684800 : seconds).date();
}

// Counterpart of DateOf at day precision: the local start of the day, narrowed to 32 bits, so a
// round trip drops any time of day.
std::int32_t SecondsOf(const QDate& date) {
    return static_cast<std::int32_t>(date.startOfDay().toSecsSinceEpoch());
}

// Day.month.year display with a calendar pop-up, named like the other controls.
QDateEdit* DatePicker(int id, QWidget* parent) {
    auto* picker = Named(new QDateEdit(parent), id);
    picker->setDisplayFormat("dd.MM.yyyy");
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

// The model must exist before BuildForm, whose grid, tab walk and connections use m_model.
// BuildRowMenu must follow BuildForm, because it adds m_undo and m_redo, which BuildForm creates
// at its end.
CViewAufmass2::CViewAufmass2(CVeltronaApp& app, QWidget* parent) : CView(parent), m_app(app) {
    setObjectName("CViewAufmass2");
    m_model = new CSheetGridModel(this);
    BuildForm();
    BuildRowMenu();
    // Saving, or undoing back to the saved state, flips the clean state, which changes IsModified
    // and with it the save command.
    connect(&m_model->UndoStack(), &QUndoStack::cleanChanged, this, [this] { PublishCommands(); });
    // Whenever the model reports new column types, the five lists are rebuilt so their offers
    // match.
    connect(m_model, &CSheetGridModel::typesChanged, this, [this] { ShowTypeLists(); });
    // The id is read through the lambda at each call, so it is always the work of the sheet loaded
    // last.
    CloseWhenWorkDeleted(m_app, this, [this] { return m_load.context.work.Bauleistung_ID; });
    PublishCommands();
}

CViewAufmass2::~CViewAufmass2() {
    // The undo stack empties itself while the window goes: nothing may be told any more.
    m_model->UndoStack().disconnect(this);
    // Without this, the model's signals could still reach ShowTypeLists, ShowCellStatus or
    // ShowFigures while the view's members are going away.
    m_model->disconnect(this);
}

CDb& CViewAufmass2::Db() {
    return m_app.Db();
}

// Lays out five rows of a grid layout: the station range and device on the left, the type/pole
// group spanning both rows on the right, then the sheet grid, the hint beside the figures panel,
// and the foot with OK and Cancel. Afterwards every control is wired to its handler.
void CViewAufmass2::BuildForm() {
    auto* form = new QGridLayout(this);

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QString::fromUtf8("Station:"), this));
    m_start = Named(new QLineEdit(this), 1243);
    m_end = Named(new QLineEdit(this), 1209);
    for (QLineEdit* edit : {m_start, m_end})
        edit->setMaximumWidth(110);
    range->addWidget(m_start);
    range->addWidget(new QLabel(QString::fromUtf8("-"), this));
    range->addWidget(m_end);
    range->addStretch();
    form->addLayout(range, 0, 0);

    auto* types = new QGroupBox(QString::fromUtf8("Auswahl der Messsystematik und des Gegenpols"), this);
    auto* typeGrid = new QGridLayout(types);
    // Column c gets type list 1236+c and pole list 1006+c; the third column (c = 2) gets c1238 and
    // c1008. Choosing a type rebuilds all type lists, while choosing a pole only marks the form
    // modified.
    for (int column = 0; column < 5; ++column) {
        m_types[static_cast<size_t>(column)] = Named(new QComboBox(types), 1236 + column);
        m_poles[static_cast<size_t>(column)] = Named(new QComboBox(types), 1006 + column);
        typeGrid->addWidget(m_types[static_cast<size_t>(column)], 0, column);
        typeGrid->addWidget(m_poles[static_cast<size_t>(column)], 1, column);
        connect(m_types[static_cast<size_t>(column)], &QComboBox::activated, this,
                [this] { OnTypeChosen(); });
        connect(m_poles[static_cast<size_t>(column)], &QComboBox::activated, this,
                [this] { SetFormModified(); });
        m_poles[static_cast<size_t>(column)]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    form->addWidget(types, 0, 1, 2, 1);

    // Below the station range, so that the five lists have the width their texts need.
    auto* device = new QGroupBox(QString::fromUtf8("Gerätetyp, Gerätename, letzte Kalibrierung"), this);
    auto* deviceBox = new QVBoxLayout(device);
    m_device = Named(new QComboBox(device), 1004);
    m_device->setMinimumWidth(220);
    deviceBox->addWidget(m_device);
    form->addWidget(device, 1, 0);
    // Tab goes down the left column before the lists on the right, as the foot's columns do.
    setTabOrder(m_end, m_device);
    // Column 0 takes the spare width, and the group on the right keeps its size hint.
    form->setColumnStretch(0, 1);

    // The header spans group the five columns from kColValue1 and the five from kColFS.
    m_grid = Named(new CGridView(kSheetHeaderRows, this), 1235);
    m_grid->setModel(m_model);
    m_grid->Header()->SetSpans({{0, kColValue1, kColValue1 + 4}, {0, kColFS, kColFS + 4}});
    // A narrow window takes from the input, computed and remark columns; station and
    // position keep their width.
    m_grid->SetColumnWidths({30, 70, 70, 100, 100, 100, 100, 100, 70, 70, 70, 70, 70, 200},
                            {30, 70, 70, 70, 70, 70, 70, 70, 50, 50, 50, 50, 50, 120});
    form->addWidget(m_grid, 2, 0, 1, 2);
    form->setRowStretch(2, 1);
    m_grid->setStatusTip(QString::fromUtf8(kGridKeys));
    // Tab jumps between the value cells that NextValueCell picks in the draft; where it finds
    // none, an invalid index is returned.
    m_grid->SetTabWalk([this](const QModelIndex& from, bool forward) {
        const SSheetCell next = NextValueCell(m_model->Draft(), {from.row(), from.column()}, forward);
        return next.Valid() ? m_model->index(next.row, next.column) : QModelIndex();
    });
    // Opening the view goes to the grid.
    setFocusProxy(m_grid);

    // The hint and the figures panel share one row, the panel pushed to the right by the stretch.
    m_hint = Named(new QLabel(this), 2005);
    m_figures = new CSheetFiguresPanel(this);
    auto* below = new QHBoxLayout;
    below->addWidget(m_hint, 0, Qt::AlignTop);
    below->addStretch();
    below->addWidget(m_figures);
    form->addLayout(below, 3, 0, 1, 2);

    auto* foot = new QGridLayout;
    m_pruefOK =
        Named(new QCheckBox(QString::fromUtf8("Prüfergebnis der Funktionskontrolle bestanden"), this), 1228);
    foot->addWidget(m_pruefOK, 0, 0, 1, 2);
    foot->addWidget(Named(new QLabel(QString::fromUtf8("Interne Bemerkungen:"), this), 2001), 1, 0,
                    Qt::AlignTop);
    m_remarks = Named(new QPlainTextEdit(this), 1017);
    m_remarks->setMaximumHeight(60);
    // Tab goes on to the next field, as in every other field; a tab has no place in a remark.
    m_remarks->setTabChangesFocus(true);
    CEditEx::Install(m_remarks);
    foot->addWidget(m_remarks, 1, 1);
    foot->addWidget(Named(new QLabel(QString::fromUtf8("Letzte Kalibrierung:"), this), 2002), 0, 2);
    m_calibration = Named(new QLineEdit(this), 1128);
    // Shows the device's own calibration text; ShowDevice shows either this field or the check box
    // and picker, never both.
    m_calibration->setReadOnly(true);
    // A date picker always holds some date: whether one was given is the box's to say, so that
    // no sheet claims a calibration nobody entered.
    m_calibrationGiven = new QCheckBox(QString::fromUtf8("Kalibrierdatum angegeben"), this);
    m_calibrationGiven->setObjectName("calibrationGiven");
    m_calibrationDate = DatePicker(1140, this);
    // Without a date the picker stands at its lowest date, which it shows as empty.
    m_calibrationDate->setSpecialValueText(QString::fromUtf8(" "));
    auto* calibration = new QHBoxLayout;
    calibration->addWidget(m_calibration);
    calibration->addWidget(m_calibrationGiven);
    calibration->addWidget(m_calibrationDate);
    foot->addLayout(calibration, 0, 3);
    // A hint only: the user decides whether an old calibration still counts.
    m_calibrationWarning = new QLabel(this);
    m_calibrationWarning->setObjectName("calibrationWarning");
    m_calibrationWarning->setStyleSheet("color: red");
    m_calibrationWarning->setVisible(false);
    foot->addWidget(m_calibrationWarning, 2, 2, 1, 4);
    foot->addWidget(Named(new QLabel(QString::fromUtf8("Ort:"), this), 2003), 1, 2, Qt::AlignTop);
    m_place = Named(new QLineEdit(this), 1127);
    CEditEx::Install(m_place);
    foot->addWidget(m_place, 1, 3, Qt::AlignTop);
    foot->addWidget(Named(new QLabel(QString::fromUtf8("Datum:"), this), 2004), 0, 4);
    m_date = DatePicker(1139, this);
    foot->addWidget(m_date, 0, 5);
    auto* ok = Named(new QPushButton(QString::fromUtf8("&OK"), this), 1163);
    auto* cancel = Named(new QPushButton(QString::fromUtf8("Abb&rechen"), this), 1164);
    foot->addWidget(ok, 0, 6);
    foot->addWidget(cancel, 1, 6, Qt::AlignTop);
    foot->setColumnStretch(1, 1);
    form->addLayout(foot, 4, 0, 1, 2);

    // Tab past the last value cell goes on to the foot.
    setTabOrder(m_grid, m_pruefOK);

    // OK saves and then returns to the selection; Cancel leaves without saving and asks first if
    // anything changed.
    connect(ok, &QPushButton::clicked, this, &CViewAufmass2::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CViewAufmass2::OnCancel);
    connect(m_device, &QComboBox::activated, this, [this] { OnDeviceChosen(); });
    // The station fields are read and normalised only when editing ends, not on each key.
    connect(m_start, &QLineEdit::editingFinished, this, [this] { OnStationEdited(true); });
    connect(m_end, &QLineEdit::editingFinished, this, [this] { OnStationEdited(false); });
    connect(m_pruefOK, &QCheckBox::clicked, this, [this] { SetFormModified(); });
    // textChanged also fires when Load calls setPlainText; SetFormModified ignores that because
    // m_filling is set then.
    connect(m_remarks, &QPlainTextEdit::textChanged, this, [this] { SetFormModified(); });
    // textEdited fires only on user typing, so setText in Load never reaches here.
    connect(m_place, &QLineEdit::textEdited, this, [this] { SetFormModified(); });
    // The sheet date is part of the calibration check, so each new date re-runs the warning;
    // changes made during Load only refresh it.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        SetFormModified();
        ShowCalibrationWarning();
    });
    connect(m_calibrationDate, &QDateEdit::dateChanged, this, [this] {
        SetFormModified();
        ShowCalibrationWarning();
    });
    // Unchecking passes 0, which ShowCalibrationDate turns into the blank lowest date.
    connect(m_calibrationGiven, &QCheckBox::clicked, this, [this](bool given) {
        // The sheet's date is the latest a calibration before the measurement can have.
        ShowCalibrationDate(given ? SecondsOf(m_date->date()) : 0);
        SetFormModified();
        ShowCalibrationWarning();
    });

    // A note from the model survives exactly one cursor move: entryNote sets the counter to 0, the
    // next move makes it 1 and keeps the note, and the second move makes it 2 and clears it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (++m_movesSinceNote > 1)
            m_entryNote.clear();
        ShowCellStatus();
    });
    connect(m_model, &CSheetGridModel::entryNote, this, [this](const QString& note) {
        m_entryNote = note;
        m_movesSinceNote = 0;
        ShowCellStatus();
    });
    // Any data change can alter the current cell's note, the first rejected cell and the figures,
    // so all are refreshed.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] {
        ShowCellStatus();
        ShowFigures();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ShowFigures(); });
    connect(m_grid, &CGridView::fillDownRequested, this, &CViewAufmass2::FillDown);
    connect(m_grid, &CGridView::clearRequested, this, &CViewAufmass2::ClearSelectedCells);
    connect(m_grid, &CGridView::pasteRequested, this, &CViewAufmass2::PasteBlock);
    // m_operationRow holds the clicked row only while exec blocks; a chosen action runs
    // RunRowCommand with it during exec, then it goes back to -1.
    connect(m_grid, &CGridView::rowMenuRequested, this, [this](int row, const QPoint& at) {
        m_operationRow = row;
        m_rowMenu->exec(at);
        m_operationRow = -1;
    });

    // The undo and redo actions work on the model's undo stack; the row menu shows them too.
    std::tie(m_undo, m_redo) = CreateStepActions(m_model->UndoStack(), this);
    m_undo->setObjectName("undo");
    m_redo->setObjectName("redo");
    // The keys belong to the main window's edit menu, which acts on this same history: a second
    // pair of keys here would make every key press ambiguous.
}

// Each action captures its own command id by value, and the row is read from m_operationRow when
// the action fires, so the same six actions serve every row.
void CViewAufmass2::BuildRowMenu() {
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName("menu177");
    const std::pair<int, const char*> entries[] = {
        {kFillDown, "Ausfüllen nach &unten Strg+U"}, {kCopyRows, "Zeile(n) &kopieren"},
        {kPasteRows, "Zeile(n) ein&fügen"},          {kDeleteRows, "Zeile(n) &löschen"},
        {kDuplicateRow, "Zeile &duplizieren"},       {kEmptyRows, "Leer&zeile einfügen"},
    };
    for (const auto& [id, text] : entries) {
        QAction* action = m_rowMenu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString("cmd%1").arg(id));
        const int command = id;
        connect(action, &QAction::triggered, this,
                [this, command] { RunRowCommand(command, m_operationRow); });
    }
    m_rowMenu->addSeparator();
    m_rowMenu->addAction(m_undo);
    m_rowMenu->addAction(m_redo);
}

// --- loading ---------------------------------------------------------------------------------------

void CViewAufmass2::OnActivate() {
    // Each activation reloads from the database, so no draft or modified state carries over from
    // an earlier visit.
    Load();
    PublishCommands();
}

// Lets the main window's edit menu work on this grid's history.
QUndoStack* CViewAufmass2::UndoStack() {
    return &m_model->UndoStack();
}

// Fills the view from the work and sheet in the application's selection; m_filling stays true
// until everything is shown and is cleared on both exits. A failed load leaves through
// BackToSelection only after the current event, so the caller's activation finishes first. Order
// matters: the model is reset before the type lists read its types, and ShowDevice fills
// m_deviceRecord before ShowCalibrationDate consults it.
void CViewAufmass2::Load() {
    CWaitCursor wait(m_app.Prompt());
    m_filling = true;
    m_operationRow = -1;
    m_stayAfterSave = false;
    // m_load also keeps the station bounds that OnStationEdited enforces and the isNew flag used
    // for date and title.
    m_load = LoadSheetForEditing(Db(), m_app.Selection().WorkId(), m_app.Selection().SheetId());
    if (!m_load.loaded) {
        m_filling = false;
        QTimer::singleShot(0, this, [this] { BackToSelection(); });
        return;
    }
    const SSheetContext& context = m_load.context;
    m_sheet = context.sheet;
    // Station presets start on when the work has a station spacing or uses profile numbers, the
    // same condition that enables the preset command in PublishCommands.
    m_presetStation = context.work.Station_Abstand > 0 || context.Notation() == kProfileNumber;
    m_presetPosition = true;
    if (m_load.noStationLeft) {
        // Told once the activation is over, so that whoever switched to the view (the selection,
        // a picture-only run) is not held inside it by the message.
        QTimer::singleShot(0, this, [this] {
            m_app.Prompt().ShowMessage(kNoStationLeft, MsgIcon::Warning);
            OnCancel();
        });
    }

    // The draft is built from the context and sized by ProposedRowCount for the number of loaded
    // rows; the model takes it by move.
    CSheetDraft draft(context);
    draft.Fill(m_load.rows, draft.ProposedRowCount(static_cast<int>(m_load.rows.size())));
    m_figures->SetLayers(context);
    m_model->Reset(std::move(draft));
    // Stored stations are shown as text in the context's notation, the same notation
    // OnStationEdited reads them back in.
    m_start->setText(Q(CKonvert::StationText(m_sheet.Station_Anfang, context.Notation())));
    m_end->setText(Q(CKonvert::StationText(m_sheet.Station_Ende, context.Notation())));

    // Widths come first, measured over every allowed type, so later rebuilds that drop taken types
    // do not shrink the lists.
    SizeTypeLists();
    ShowTypeLists();
    m_device->clear();
    // Entries read "type, name, calibration" with empty parts left out and carry the device id as
    // data; an id that is not listed makes findData return -1 and leaves no selection.
    for (const CGeraetetyp& row : Db().All<CGeraetetyp>()) {
        std::string text = row.Geraetetyp;
        if (!row.Geraetename.empty())
            text += ", " + row.Geraetename;
        if (!row.Lastcalib.empty())
            text += ", " + row.Lastcalib;
        m_device->addItem(Q(text), row.Geraetetyp_ID);
    }
    m_device->setCurrentIndex(m_device->findData(m_sheet.GeraeteTyp_ID));
    const std::vector<CGegenpol> poles = Db().All<CGegenpol>();
    // The sheet's five pole ids in column order, matched to each list by its data.
    const std::int16_t sheetPoles[5] = {m_sheet.Gegenpol1, m_sheet.Gegenpol2, m_sheet.Gegenpol3,
                                        m_sheet.Gegenpol4, m_sheet.Gegenpol5};
    for (int column = 0; column < 5; ++column) {
        QComboBox* list = m_poles[static_cast<size_t>(column)];
        list->clear();
        for (const CGegenpol& pole : poles)
            list->addItem(pole.Gegenpol == "<leer>" ? QString(" ") : Q(pole.Gegenpol), pole.Gegenpol_ID);
        list->setCurrentIndex(list->findData(sheetPoles[column]));
        // A pole list can only be used when the work has the layer of that measurement column.
        list->setEnabled(WorkHasColumnLayer(context.work, kAll<MessSpalte>[static_cast<size_t>(column)]));
    }
    // A new sheet is dated today; an existing one shows its stored date, or DateOf's fallback when
    // none is stored.
    m_date->setDate(m_load.isNew ? QDate::currentDate() : DateOf(m_sheet.aufgestellt_am));
    // ShowDevice must run before ShowCalibrationDate, which enables the picker only when
    // m_deviceRecord has no calibration text.
    ShowDevice();
    ShowCalibrationDate(m_sheet.LastKalDate);
    ShowCalibrationWarning();
    m_place->setText(Q(m_sheet.Ort));
    m_pruefOK->setChecked(m_sheet.PruefOK);
    m_remarks->setPlainText(Q(m_sheet.Bemerkungen));
    ShowHint();
    // Form and history are marked clean only after every control is filled, so the filling itself
    // never counts as a change.
    m_formModified = false;
    m_model->UndoStack().setClean();
    m_filling = false;
    m_entryNote.clear();
    PlaceCursor();
    ShowTitle();
    PublishCommands();
}

// Resets both scroll positions, then puts the cursor on the draft's EntryCell, or on the first
// row's station cell when there is none, and centres it.
void CViewAufmass2::PlaceCursor() {
    m_grid->scrollToTop();
    m_grid->horizontalScrollBar()->setValue(0);
    const SSheetCell entry = EntryCell(m_model->Draft());
    const QModelIndex cell =
        entry.Valid() ? m_model->index(entry.row, entry.column) : m_model->index(0, kColStation);
    m_grid->setCurrentIndex(cell);
    // The rows still to be typed show below the cell, those typed last above it.
    m_grid->scrollTo(cell, QAbstractItemView::PositionAtCenter);
    m_grid->setFocus();
    ShowCellStatus();
}

void CViewAufmass2::ShowFigures() {
    m_figures->Show(SheetFigures(m_model->Draft()));
}

void CViewAufmass2::ShowTitle() {
    if (m_load.isNew)
        m_app.SetTitle(QString::fromUtf8(res::kTitleNeuesBlatt));
    else
        m_app.SetTitle(QString::fromUtf8("%1 (Nr. %2)")
                           .arg(QString::fromUtf8(res::kTitleBlattBearbeiten))
                           .arg(m_sheet.LfdNr));
}

// The status text is chosen in order: the current cell's own note, else the model's last entry
// note, else the first rejected cell anywhere as "Station <station>, <position>: <note>". With
// none of these the bar is cleared. Nothing happens while filling or while the view is hidden, and
// a message equal to the one shown is not set again.
void CViewAufmass2::ShowCellStatus() {
    if (m_filling || !isVisible())
        return;
    QString text;
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid())
        text = QString::fromStdString(CellNote(m_model->Draft(), current.row(), current.column()).text);
    if (text.isEmpty())
        text = m_entryNote;
    int row = 0, column = 0;
    if (text.isEmpty() && FirstRejected(m_model->Draft(), row, column))
        text =
            QString::fromUtf8("Station %1, %2: %3")
                .arg(Q(m_model->Draft().StationTextOf(row)), Q(m_model->Draft().Row(row).texts[kColPosition]),
                     Q(CellNote(m_model->Draft(), row, column).text));
    QStatusBar* bar = m_app.Frame().statusBar();
    if (text.isEmpty())
        bar->clearMessage();
    else if (bar->currentMessage() != text)
        bar->showMessage(text);
}

void CViewAufmass2::SizeTypeLists() {
    // Wide enough for every type the work's layers allow, so that no choice shows cut off and
    // the lists keep their width while the choices of the other columns change their offers.
    const LayerMask workLayers = WorkLayerMask(m_load.context.work);
    // An unshown probe list with the lists' font measures the widest allowed text. A type fits
    // when its mask has no layer outside the work's: mask 0b011 fits layers 0b111, since 0b011 &
    // ~0b111 is 0, but mask 0b1000 does not.
    QComboBox probe;
    probe.setFont(m_types[0]->font());
    for (const SMessType& type : kMessTypes)
        if ((type.mask & ~workLayers) == 0)
            probe.addItem(QString::fromUtf8(type.text.data(), static_cast<int>(type.text.size())));
    for (QComboBox* list : m_types)
        list->setMinimumWidth(probe.sizeHint().width());
}

// Rebuilds each enabled list from the types the work allows, leaving out any non-zero type another
// column already holds; if column 1 holds type A, lists 0, 2, 3 and 4 lack A and list 1 keeps it.
// Mask 0 stays offered everywhere. m_filling is restored to its former value rather than cleared,
// because Load calls this while already filling.
void CViewAufmass2::ShowTypeLists() {
    const bool wasFilling = m_filling;
    m_filling = true;
    const CBauleistung& work = m_load.context.work;
    const LayerMask workLayers = WorkLayerMask(work);
    const std::array<LayerMask, 5> chosen = m_model->Types();
    for (int column = 0; column < 5; ++column) {
        QComboBox* list = m_types[static_cast<size_t>(column)];
        list->clear();
        const bool enabled = WorkHasColumnLayer(work, kAll<MessSpalte>[static_cast<size_t>(column)]);
        list->setEnabled(enabled);
        if (!enabled)
            continue;
        for (const SMessType& type : kMessTypes) {
            if ((type.mask & ~workLayers) != 0)
                continue;
            bool takenElsewhere = false;
            for (int other = 0; other < 5; ++other)
                takenElsewhere = takenElsewhere || (other != column && type.mask != 0 &&
                                                    chosen[static_cast<size_t>(other)] == type.mask);
            if (!takenElsewhere)
                list->addItem(QString::fromUtf8(type.text.data(), static_cast<int>(type.text.size())),
                              type.mask);
        }
        // A type not offered in this list gives index -1, which leaves the list without a
        // selection.
        list->setCurrentIndex(list->findData(chosen[static_cast<size_t>(column)]));
    }
    m_filling = wasFilling;
}

// Re-reads the device record for m_sheet's device id; a failed Get leaves the reset empty record,
// which counts as having no calibration text. A device with its own text shows that text;
// otherwise the check box and picker let the user give a date, and the picker is enabled only
// while the box is checked.
void CViewAufmass2::ShowDevice() {
    m_deviceRecord = CGeraetetyp{};
    Db().Get(m_sheet.GeraeteTyp_ID, m_deviceRecord);
    const bool hasText = !m_deviceRecord.Lastcalib.empty();
    m_calibration->setText(Q(m_deviceRecord.Lastcalib));
    m_calibration->setVisible(hasText);
    m_calibrationGiven->setVisible(!hasText);
    m_calibrationDate->setVisible(!hasText);
    m_calibrationDate->setEnabled(!hasText && m_calibrationGiven->isChecked());
    ShowCalibrationWarning();
}

// Zero means no date: the box is unchecked and the picker goes to its minimum date, which the
// special value text shows as blank.
void CViewAufmass2::ShowCalibrationDate(std::int32_t seconds) {
    m_calibrationGiven->setChecked(seconds != 0);
    m_calibrationDate->setEnabled(seconds != 0 && m_deviceRecord.Lastcalib.empty());
    m_calibrationDate->setDate(seconds != 0 ? DateOf(seconds) : m_calibrationDate->minimumDate());
}

// A checked box gives the picker's day in seconds, an unchecked one gives 0, whatever date the
// picker holds.
std::int32_t CViewAufmass2::ShownCalibrationDate() const {
    return m_calibrationGiven->isChecked() ? SecondsOf(m_calibrationDate->date()) : 0;
}

// Checks a copy of the sheet that carries the dates the controls show now, so the warning follows
// edits before any save while m_sheet stays unchanged; a null text hides the label.
void CViewAufmass2::ShowCalibrationWarning() {
    CAufmassblatt shown = m_sheet;
    shown.aufgestellt_am = SecondsOf(m_date->date());
    shown.LastKalDate = ShownCalibrationDate();
    const char* warning = CalibrationWarning(CalibrationStateOf(shown, &m_deviceRecord));
    m_calibrationWarning->setText(warning ? QString::fromUtf8(warning) : QString());
    m_calibrationWarning->setVisible(warning != nullptr);
}

// With the SH rule the label reads the base hint, then ", '*' = " and the SH text; any other rule
// shows the base hint alone.
void CViewAufmass2::ShowHint() {
    QString hint = QString::fromUtf8(kHint);
    const int rule = static_cast<int>(m_load.context.work.SpAuswertung);
    if (rule == kSpecialSH)
        hint += QString::fromUtf8(", '*' = ") + QString::fromUtf8(kHintSH);
    else if (rule == kSpecialLSA)
        hint += QString::fromUtf8(", '*' = ") + QString::fromUtf8(kHintLSA);
    m_hint->setText(hint);
}

// --- header controls ------------------------------------------------------------------------------

bool CViewAufmass2::IsModified() const {
    // Two sources of change: controls set m_formModified, and grid edits leave the undo stack
    // unclean. Undoing back to the saved state cleans the stack but does not clear the flag.
    return m_formModified || !m_model->UndoStack().isClean();
}

// Only the first change publishes the commands; later ones return early because the flag is
// already set.
void CViewAufmass2::SetFormModified() {
    if (m_filling || m_formModified)
        return;
    m_formModified = true;
    PublishCommands();
}

// Collects all five columns at once, with disabled or unselected lists counting as 0, and hands
// them to the model. The lists are then rebuilt so the new choice leaves the other columns'
// offers, and the grid is repainted.
void CViewAufmass2::OnTypeChosen() {
    if (m_filling)
        return;
    std::array<LayerMask, 5> types = m_model->Types();
    for (int column = 0; column < 5; ++column) {
        QComboBox* list = m_types[static_cast<size_t>(column)];
        types[static_cast<size_t>(column)] = list->isEnabled() && list->currentIndex() >= 0
                                                 ? static_cast<LayerMask>(list->currentData().toInt())
                                                 : 0;
    }
    m_model->SetTypes(types);
    ShowTypeLists();
    m_grid->viewport()->update();
}

// The choice goes straight into m_sheet so that ShowDevice reads the new device's calibration
// text.
void CViewAufmass2::OnDeviceChosen() {
    if (m_filling)
        return;
    m_sheet.GeraeteTyp_ID = static_cast<std::int16_t>(m_device->currentData().toInt());
    ShowDevice();
    SetFormModified();
}

// Reads the text within the load's bounds and shows any note for ten seconds. A text that cannot
// be read leaves read.ok false, so the field gets back the previous station's text and nothing
// else changes.
void CViewAufmass2::OnStationEdited(bool isStart) {
    if (m_filling)
        return;
    QLineEdit* edit = isStart ? m_start : m_end;
    float& shown = isStart ? m_sheet.Station_Anfang : m_sheet.Station_Ende;
    const SBoundedStation read = ReadBoundedStation(m_load.context, edit->text().toStdString(),
                                                    m_load.lowerBound, m_load.upperBound, isStart);
    if (!read.note.empty())
        m_app.Frame().statusBar()->showMessage(Q(read.note), 10000);
    // A text that names no station is refused: the field shows the station it had.
    const float station = read.ok ? read.station : shown;
    const std::string text = read.ok ? read.text : CKonvert::StationText(shown, m_load.context.Notation());
    shown = station;
    if (edit->text() != Q(text))
        edit->setText(Q(text));
    // The comparison is made against m_load.context.sheet, which is updated too, so entering the
    // same station again changes neither the model's range nor the modified flag.
    if ((isStart ? m_load.context.sheet.Station_Anfang : m_load.context.sheet.Station_Ende) != station) {
        (isStart ? m_load.context.sheet.Station_Anfang : m_load.context.sheet.Station_Ende) = station;
        m_model->SetSheetRange(m_sheet.Station_Anfang, m_sheet.Station_Ende);
        SetFormModified();
    }
}

// --- grid -------------------------------------------------------------------------------------------

void CViewAufmass2::FillDown() {
    // Nothing happens without a selected block. The fill runs inside Apply as one named step, with
    // the block's rows passed as its range.
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    if (!m_grid->SelectedBlock(firstRow, lastRow, firstColumn, lastColumn))
        return;
    m_model->Apply(QString::fromUtf8("Ausfüllen nach unten"), firstRow, lastRow,
                   [&](CSheetDraft& draft) { draft.FillDown(firstRow, lastRow, firstColumn, lastColumn); });
}

// The block supplies only the row range; the cells cleared are exactly the selected indexes, which
// may be scattered, and each row of the range is then recomputed.
void CViewAufmass2::ClearSelectedCells() {
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    if (!m_grid->SelectedBlock(firstRow, lastRow, firstColumn, lastColumn))
        return;
    const QModelIndexList cells = m_grid->selectionModel()->selectedIndexes();
    m_model->Apply(QString::fromUtf8("Zellen löschen"), firstRow, lastRow, [&](CSheetDraft& draft) {
        for (const QModelIndex& cell : cells)
            draft.SetText(cell.row(), cell.column(), {});
        for (int row = firstRow; row <= lastRow; ++row)
            draft.RecomputeRow(row);
    });
}

// Pastes the clipboard as lines starting at the current cell. BlockRows picks target rows for up
// to that many lines, the text is split for that many rows, and everything goes in as one undo
// step. If fewer rows are found than lines, say 5 for 8, a warning built from both counts follows.
void CViewAufmass2::PasteBlock() {
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const std::string text = QApplication::clipboard()->text().toStdString();
    const size_t lineCount = BlockLineCount(text);
    if (lineCount == 0)
        return;
    const std::vector<int> rows = m_model->Draft().BlockRows(
        current.row(), current.column(), static_cast<int>(std::min<size_t>(lineCount, INT_MAX)));
    if (!rows.empty()) {
        const std::vector<std::vector<std::string>> lines = SplitBlockText(text, rows.size());
        m_model->Apply(QString::fromUtf8("Einfügen"), rows.front(), rows.back(),
                       [&](CSheetDraft& draft) { draft.PasteBlock(lines, rows, current.column()); });
    }
    // Also reached when no row was found, so a paste with no room still warns.
    if (rows.size() < lineCount)
        m_app.Prompt().ShowMessage(BlockPasteCutMessage(rows.size(), lineCount), MsgIcon::Warning);
}

// operationRow is the row the menu opened on. Commands use the grid's selected rows where there
// are any and fall back to that row. An out-of-range row, such as -1 outside the menu, does
// nothing.
void CViewAufmass2::RunRowCommand(int id, int operationRow) {
    if (operationRow < 0 || operationRow >= m_model->rowCount())
        return;
    std::vector<int> rows = m_grid->SelectedRowsInColumn();
    switch (id) {
    case kFillDown:
        FillDown();
        return;
    // Copy takes the rows selected in the station column, sorted, or else just the menu row; it
    // changes no data and adds no undo step.
    case kCopyRows: {
        std::vector<int> copied;
        for (const QModelIndex& index : m_grid->selectionModel()->selectedIndexes())
            if (index.column() == kColStation)
                copied.push_back(index.row());
        std::sort(copied.begin(), copied.end());
        if (copied.empty())
            copied.push_back(operationRow);
        QApplication::clipboard()->setText(Q(m_model->Draft().CopyRowsText(copied)));
        return;
    }
    case kPasteRows: {
        const std::string text = QApplication::clipboard()->text().toStdString();
        if (text.empty())
            return;
        // Pasted rows go in at the menu row, and rows are renumbered only when at least one row
        // was taken.
        m_model->Apply(QString::fromUtf8("Zeile(n) einfügen"), 0, -1, [&](CSheetDraft& draft) {
            if (draft.PasteRows(text, operationRow) > 0)
                draft.Renumber();
        });
        return;
    }
    case kDeleteRows:
        if (rows.empty())
            return;
        m_model->Apply(QString::fromUtf8("Zeile(n) löschen"), 0, -1, [&](CSheetDraft& draft) {
            draft.DeleteRows(rows);
            draft.Renumber();
        });
        return;
    case kDuplicateRow: {
        // The first selected row is the source and the number of selected rows is the count:
        // selecting rows 4, 5 and 6 gives source 4 and count 3.
        const int source = rows.empty() ? operationRow : rows.front();
        const int count = rows.empty() ? 1 : static_cast<int>(rows.size());
        m_model->Apply(QString::fromUtf8("Zeile duplizieren"), 0, -1, [&](CSheetDraft& draft) {
            draft.DuplicateRow(source, count);
            draft.Renumber();
        });
        return;
    }
    case kEmptyRows: {
        // Rows go in at the first selected row, or the menu row, one per selected row; unlike the
        // delete, paste and duplicate commands, no Renumber follows.
        const int first = rows.empty() ? operationRow : rows.front();
        const int count = rows.empty() ? 1 : static_cast<int>(rows.size());
        m_model->Apply(QString::fromUtf8("Leerzeile einfügen"), 0, -1,
                       [&](CSheetDraft& draft) { draft.InsertEmptyRows(first, count); });
        return;
    }
    default:
        return;
    }
}

int CViewAufmass2::PageCount() const {
    return m_model->Draft().PageCount();
}

// --- commands -----------------------------------------------------------------------------------

bool CViewAufmass2::OnCommand(int id) {
    // Command states are republished only for ids this view handled, since those can change a
    // toggle or the modified state.
    const bool taken = RunCommand(id);
    if (taken)
        PublishCommands();
    return taken;
}

// True means the id belongs to this view, even when nothing was done, as with saving an unmodified
// sheet.
bool CViewAufmass2::RunCommand(int id) {
    switch (id) {
    case res::ID_SPEICHERN:
        if (!IsModified())
            return true;
        // The sheet is stored first, then the application's document is saved; only if both
        // succeed are form and history marked clean, so a failure leaves the changes flagged.
        if (Save() && m_app.Doc().Save()) {
            m_formModified = false;
            m_model->UndoStack().setClean();
            ShowTitle();
            m_app.Frame().statusBar()->showMessage(
                QString::fromUtf8("Aufmaßblatt Nr. %1 gespeichert").arg(m_sheet.LfdNr), 5000);
        }
        return true;
    case res::ID_FILE_PRINT:
    case res::ID_FILE_PRINT_PREVIEW:
        Print(id == res::ID_FILE_PRINT_PREVIEW);
        return true;
    // The preset commands only flip the flag that PublishCommands reports in their state.
    case res::ID_VORGABE_STATION:
        m_presetStation = !m_presetStation;
        return true;
    case res::ID_VORGABE_LZA:
        m_presetPosition = !m_presetPosition;
        return true;
    case res::ID_OHNE_KOPF:
    case res::ID_OHNE_AGAN: {
        // These options live in the program defaults, not the sheet; Print reads them from there.
        // The flipped value goes to StoreDefaults, and ShowFailure handles its result.
        CStandard defaults = Db().Defaults();
        bool& without = id == res::ID_OHNE_KOPF ? defaults.Aufm_AG : defaults.Aufm_AN;
        without = !without;
        if (ShowFailure(Db().Prompt(), StoreDefaults(Db(), defaults)))
            PublishCommands();
        return true;
    }
    default:
        return false;
    }
}

// The save command follows IsModified, and the station preset is enabled under the same condition
// as in Load; the toggles report their current flags.
void CViewAufmass2::PublishCommands() {
    PublishCommand(res::ID_SPEICHERN, CommandState{IsModified(), false});
    PublishCommand(res::ID_AUSWERTUNG, CommandState{false, false});
    PublishCommand(res::ID_FILE_PRINT, CommandState{});
    PublishCommand(res::ID_FILE_PRINT_PREVIEW, CommandState{});
    PublishCommand(res::ID_VORGABE_STATION, CommandState{m_load.context.work.Station_Abstand > 0 ||
                                                             m_load.context.Notation() == kProfileNumber,
                                                         m_presetStation});
    PublishCommand(res::ID_VORGABE_LZA, CommandState{true, m_presetPosition});
    PublishCommand(res::ID_OHNE_KOPF, CommandState{true, Db().Defaults().Aufm_AG});
    PublishCommand(res::ID_OHNE_AGAN, CommandState{true, Db().Defaults().Aufm_AN});
}

// Going to the main menu behaves like OK: save, then leave.
void CViewAufmass2::OnHauptmenue() {
    OnOK();
}

// A failed or declined save keeps the view open; if m_stayAfterSave is set at that moment, the
// view stays open and the flag is cleared.
void CViewAufmass2::OnOK() {
    if (!Save())
        return;
    if (m_stayAfterSave) {
        m_stayAfterSave = false;
        return;
    }
    BackToSelection();
}

void CViewAufmass2::OnCancel() {
    // Enter on the question keeps editing: only a deliberate OK throws the changes away.
    if (IsModified() && m_app.Prompt().AskDestructive(kLeaveQuestion, MsgButtons::OkCancel,
                                                      MsgIcon::Warning) == MsgAnswer::Cancel)
        return;
    BackToSelection();
}

// Clears the status message the sheet left, so it does not remain after the switch.
void CViewAufmass2::BackToSelection() {
    m_app.Frame().statusBar()->clearMessage();
    m_app.SwitchView(ViewKind::Auswahl);
}

// Copies every control into m_sheet before storing; lists without a selection keep the sheet's old
// value. ShowDevice runs again so m_deviceRecord matches the chosen device: with its own
// calibration text the stored LastKalDate stays, otherwise the shown date or 0 is taken. Column
// types come from the model, not the lists, and then go with the work to ClearMissingLayerTypes.
void CViewAufmass2::TakeControlValues() {
    m_sheet.GeraeteTyp_ID = static_cast<std::int16_t>(
        m_device->currentIndex() >= 0 ? m_device->currentData().toInt() : m_sheet.GeraeteTyp_ID);
    std::int16_t* poles[5] = {&m_sheet.Gegenpol1, &m_sheet.Gegenpol2, &m_sheet.Gegenpol3, &m_sheet.Gegenpol4,
                              &m_sheet.Gegenpol5};
    for (int column = 0; column < 5; ++column) {
        QComboBox* list = m_poles[static_cast<size_t>(column)];
        if (list->currentIndex() >= 0)
            *poles[column] = static_cast<std::int16_t>(list->currentData().toInt());
    }
    m_sheet.Ort = m_place->text().toStdString();
    m_sheet.PruefOK = m_pruefOK->isChecked();
    m_sheet.Bemerkungen = m_remarks->toPlainText().toStdString();
    m_sheet.aufgestellt_am = SecondsOf(m_date->date());
    ShowDevice();
    if (m_deviceRecord.Lastcalib.empty())
        m_sheet.LastKalDate = ShownCalibrationDate();
    const std::array<LayerMask, 5> types = m_model->Types();
    std::uint8_t* columns[5] = {&m_sheet.MessType1, &m_sheet.MessType2, &m_sheet.MessType3,
                                &m_sheet.MessType4, &m_sheet.MessType5};
    for (int column = 0; column < 5; ++column)
        *columns[column] = types[static_cast<size_t>(column)];
    ClearMissingLayerTypes(m_sheet, m_load.context.work);
}

// With rejected inputs the user must confirm first; the question is worded for one input or for
// many, so 3 gives "Das Aufmaßblatt enthält 3 Eingaben, die nicht übernommen wurden ...".
// Declining returns false before anything is taken or stored.
bool CViewAufmass2::Save() {
    if (const int rejected = RejectedCount(m_model->Draft()); rejected > 0) {
        const std::string question =
            (rejected == 1 ? std::string("Eine Eingabe wurde")
                           : "Das Aufmaßblatt enthält " + std::to_string(rejected) + " Eingaben, die") +
            " nicht übernommen" + (rejected == 1 ? "" : " wurden") +
            " (rot markiert): gespeichert wird dort, was vorher galt.\nTrotzdem speichern?";
        if (m_app.Prompt().AskDestructive(question, MsgButtons::OkCancel, MsgIcon::Warning) != MsgAnswer::Ok)
            return false;
    }
    CWaitCursor wait(m_app.Prompt());
    TakeControlValues();
    const EditResult result = StoreEditedSheet(Db(), m_sheet, m_load, m_model->Draft().MeasuredRows());
    if (!result.Ok()) {
        m_app.Prompt().ShowMessage(result.message, MsgIcon::Warning);
        return false;
    }
    // The stored sheet becomes the loaded baseline: its id goes into the selection, later saves
    // are no longer new, and OnStationEdited compares against it. Marking the form clean is left
    // to the callers.
    m_app.Selection().SetSheetId(m_sheet.Aufmassblatt_ID);
    m_load.isNew = false;
    m_load.context.sheet = m_sheet;
    return true;
}

// Saves with m_stayAfterSave set around the call, then prints or previews the stored sheet by its
// id with the header options from the defaults; a declined or failed save prints nothing.
void CViewAufmass2::Print(bool preview) {
    m_stayAfterSave = true;
    const bool saved = Save();
    m_stayAfterSave = false;
    if (!saved)
        return;
    m_formModified = false;
    m_model->UndoStack().setClean();
    const SSheetOptions options{Db().Defaults().Aufm_AG, Db().Defaults().Aufm_AN};
    PrintSheet(Db(), m_sheet.Aufmassblatt_ID, m_app.ProgramFolder(), options, m_app.Printer(), preview, this);
    PublishCommands();
}

} // namespace veltrona
