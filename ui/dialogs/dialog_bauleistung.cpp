/*
 * Edits one construction work (Bauleistung) of a project: its name, its scheme and arrangement,
 * its stationing, its layer materials and target thicknesses, its roughness, its special
 * evaluation, its objects and its remarks. The constructor first loads the work, or builds a new
 * one from its project and the defaults, into m_work. It then builds the widgets and fills them
 * from m_work. The handlers change m_work and the in-memory object list m_objects while the dialog
 * is open. accept() closes the dialog only once ValidateAndStore succeeds, and OpenWorkDialog
 * opens the dialog for a work given by its number.
 */
#include "ui/dialogs/dialog_bauleistung.h"

#include "core/db.h"
#include "core/work_flags.h"
#include "edit/object_rules.h"
#include "edit/scheme_entries.h"
#include "edit/station_fields.h"
#include "edit/work_layers.h"
#include "edit/work_store.h"
#include "eval/konvert.h"
#include "ui/dialogs/dialog_bauleistung_objekt.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/dialogs/field_focus.h"
#include "ui/dialogs/list_objekte.h"
#include "ui/dialogs/new_entry_button.h"
#include "ui/main_frame.h"
#include "ui/valuelists/further_settings_dialog.h"
#include "ui/veltrona_app.h"
#include "ui/view_auswahl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// Gives the dialog the object name "dlg187" in the constructor.
constexpr int kDialogId = 187;
// The ids below name the controls: each is passed to a Make helper or to ControlName, which sets
// the widget's object name.
constexpr int kProjectName = 1139;
constexpr int kName = 1143;
constexpr int kScheme = 1144;
constexpr int kSchemeList = 192; // the value-list dialog of the schemes
constexpr int kArrangement = 1147;
constexpr int kStart = 1208;
constexpr int kEnd = 1207;
constexpr int kSpacing = 1211;
constexpr int kKilometre = 1212;
constexpr int kProfile = 1183;
constexpr int kPlus = 1002;
constexpr int kDecimal = 1003;
constexpr int kAscending = 1005;
constexpr int kDescending = 1006;
constexpr int kRoughnessGiven = 1234;
constexpr int kRoughness = 1213;
constexpr int kSpecial = 1152;
constexpr int kNote = 1252;
constexpr int kRedBar = 1253;
constexpr int kNewObject = 1128;
constexpr int kEditObject = 1129;
constexpr int kDeleteObject = 1130;
constexpr int kRemarks = 1017;
constexpr int kFurther = 1142;
constexpr int kImport = 1149;
constexpr int kPreview = 1004;

// Bit of Flags for a descending stationing.

// The layers in the order of WorkLayer (DS, BS, TS1, TS2, FS) with their controls, label, and
// the index of their in-use flag (the selection view passes DS, BS, TS2, TS1, FS).
struct LayerRow {
    // Selects which fields of CBauleistung TargetOf and MaterialOf return for this row.
    WorkLayer layer;
    int materialId;
    int targetId;
    const char* label;
    // Index into m_inUse for this layer, which is given in the selection view's order, so TS1
    // reads entry 3 and TS2 reads entry 2.
    int inUseIndex;
};
// The position of a row here is the index of its controls in m_materials and m_targets, so index 2
// is always TS1 and index 3 is always TS2, whatever order the rows are shown in.
constexpr LayerRow kLayers[] = {
    {WorkLayer::DS, 1145, 1023, "Deckschicht", 0},       {WorkLayer::BS, 1209, 1146, "Binderschicht", 1},
    {WorkLayer::TS1, 1210, 1148, "Tragschicht 1", 3},    {WorkLayer::TS2, 1214, 1150, "Tragschicht 2", 2},
    {WorkLayer::FS, 1215, 1151, "Fundationsschicht", 4},
};
// The dialog lists them from top to bottom as they lie: DS, BS, TS2, TS1, FS.
constexpr std::size_t kShownOrder[] = {0, 1, 3, 2, 4};

// Creates the radio button on the dialog; RadioPair moves it into its group box later.
QRadioButton* MakeRadio(const char* text, int id, QWidget* parent) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    radio->setObjectName(ControlName(id));
    return radio;
}

// Each pair gets its own group box and QButtonGroup, so checking one radio clears only its partner
// and not the radios of the other two pairs.
QGroupBox* RadioPair(const char* title, QRadioButton* first, QRadioButton* second, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    first->setParent(group);
    second->setParent(group);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    auto* buttons = new QButtonGroup(group);
    buttons->addButton(first);
    buttons->addButton(second);
    return group;
}

// Returns a reference so that callers can read or write the layer's target thickness in place; FS,
// and any other value, falls through to Soll_Fundschicht.
float& TargetOf(CBauleistung& work, WorkLayer layer) {
    switch (layer) {
    case WorkLayer::DS:
        return work.Soll_Deckschicht;
    case WorkLayer::BS:
        return work.Soll_Abi1;
    case WorkLayer::TS1:
        return work.Soll_Tragschicht;
    case WorkLayer::TS2:
        return work.Soll_Tragschicht2;
    case WorkLayer::FS:
        break;
    }
    return work.Soll_Fundschicht;
}

// Same mapping as TargetOf but for the layer's material id; FS and any unlisted value yield
// Fundschicht_ID.
std::int16_t& MaterialOf(CBauleistung& work, WorkLayer layer) {
    switch (layer) {
    case WorkLayer::DS:
        return work.Deckschicht_ID;
    case WorkLayer::BS:
        return work.Binderschicht_ID;
    case WorkLayer::TS1:
        return work.Tragschicht_ID;
    case WorkLayer::TS2:
        return work.Tragschicht2_ID;
    case WorkLayer::FS:
        break;
    }
    return work.Fundschicht_ID;
}

} // namespace

CDialogBauleistung::CDialogBauleistung(CDb& db, const QString& caption, int projectId, int workId,
                                       const LayersInUse& inUse, QWidget* parent)
    : QDialog(parent), m_db(db), m_inUse(inUse) {
    setObjectName(QString("dlg%1").arg(kDialogId));
    setWindowTitle(caption);
    // The order matters: FillControls reads m_work and m_isNew, which LoadWork sets, and it writes
    // into the widgets that BuildLayout creates.
    LoadWork(projectId, workId);
    BuildLayout();
    FillControls();
}

// --- opening -----------------------------------------------------------------------------------

void CDialogBauleistung::LoadWork(int projectId, int workId) {
    CBaumassnahme project;
    // The return value is not checked; if the project is not found, the fields copied from it
    // below come from a default-built CBaumassnahme.
    m_db.Get(projectId, project);
    // A negative id, or an id the database does not know, both lead to a new work.
    m_isNew = workId < 0 || !m_db.Get(workId, m_work);
    if (m_isNew) {
        // A new work takes its parties and item numbers from its project, and the rest from the
        // default settings.
        const CStandard& defaults = m_db.Defaults();
        m_work = CBauleistung{};
        m_work.Baumassnahme_ID = project.Baumassnahme_ID;
        m_work.Auftraggeber_ID = project.Auftraggeber_ID;
        m_work.Auftragnehmer_ID = project.Auftragnehmer_ID;
        m_work.Kostenstelle = project.Kostenstelle;
        m_work.OZ1 = project.OZ1;
        m_work.OZ2 = project.OZ2;
        m_work.OZ3 = project.OZ3;
        m_work.OZ4 = project.OZ4;
        m_work.OZ5 = project.OZ5;
        m_work.ZTVT_ID = defaults.ZTVT_ID;
        m_work.ZTV_Asphalt_ID = defaults.ZTVA_ID;
        m_work.TPD_ID = defaults.TPD_ID;
        m_work.Geraetetyp_ID = defaults.Geraetetyp_ID;
        m_work.Messmethode_ID = defaults.Messmethode_ID;
        m_work.QSNr_ID = defaults.QSNr_ID;
        m_work.GrossesBaulos = defaults.Grosses_Baulos;
        m_work.BaulosTyp = defaults.BaulosTyp;
        m_work.BaulosM2 = defaults.BaulosM2;
        m_work.Flags = defaults.Flags;
        m_work.Auswertungsort = m_db.GetOrtText(defaults.OrtAuswertung_ID);
        m_work.AD_Ort = m_work.Auswertungsort;
        m_work.PlusNotation = true;
        m_work.Gegenpol_ID = 0;
        m_work.RautiefeOK = false;
        // A new work has no layer in use, so MaterialChoices is asked with every in-use flag
        // cleared.
        m_inUse = {};
    } else {
        // Sheets and objects are loaded only for a stored work; for a new work they keep their
        // initial values, and FillSchemes then skips its filter.
        m_hasSheets = m_db.CountSheets(m_work.Bauleistung_ID) > 0;
        m_objects = LoadWorkObjects(m_db, m_work.Bauleistung_ID);
    }
    // Keeps the name the work had on opening, before any edit in the dialog.
    m_referenceName = m_work.Name;
}

void CDialogBauleistung::BuildLayout() {
    m_projectName = MakeReadOnlyEdit(kProjectName, this);
    m_name = MakeEdit(kName, this);
    m_scheme = MakeList(kScheme, this);
    m_arrangement = MakeList(kArrangement, this);
    m_arrangement->addItems({"Normal", "Ein Messwert pro Station", "Lage zur Achse auf und ab"});
    m_start = MakeEdit(kStart, this, 40);
    m_end = MakeEdit(kEnd, this, 40);
    m_spacing = MakeEdit(kSpacing, this, 12);

    m_km = MakeRadio("Kilometer", kKilometre, this);
    m_profile = MakeRadio("Profilnummern", kProfile, this);
    m_plus = MakeRadio("Plus", kPlus, this);
    m_decimal = MakeRadio("Dezimal", kDecimal, this);
    m_ascending = MakeRadio("Aufsteig.", kAscending, this);
    m_descending = MakeRadio("Absteigend", kDescending, this);

    auto* stationGroup = new QGroupBox("Stationierung", this);
    auto* stationGrid = new QGridLayout;
    stationGrid->addWidget(MakeLabel("Anfang:", stationGroup), 0, 0);
    stationGrid->addWidget(m_start, 0, 1);
    stationGrid->addWidget(MakeLabel("[km]", stationGroup), 0, 2);
    stationGrid->addWidget(MakeLabel("Ende:", stationGroup), 1, 0);
    stationGrid->addWidget(m_end, 1, 1);
    stationGrid->addWidget(MakeLabel("[km]", stationGroup), 1, 2);
    stationGrid->addWidget(MakeLabel("Stationsabstand:", stationGroup), 2, 0);
    stationGrid->addWidget(m_spacing, 2, 1);
    stationGrid->addWidget(MakeLabel("[m]", stationGroup), 2, 2);
    auto* radios = new QHBoxLayout;
    radios->addWidget(RadioPair("Stationswerte", m_km, m_profile, stationGroup));
    radios->addWidget(RadioPair("Notation", m_plus, m_decimal, stationGroup));
    // The third pair has no title; it holds the ascending and descending radios.
    radios->addWidget(RadioPair("", m_ascending, m_descending, stationGroup));
    auto* stationLayout = new QVBoxLayout(stationGroup);
    stationLayout->addLayout(stationGrid);
    stationLayout->addLayout(radios);

    auto* layerGroup = new QGroupBox(this);
    auto* layerGrid = new QGridLayout(layerGroup);
    int row = 0;
    // The grid rows follow kShownOrder, but the widgets are stored under their kLayers index. Row
    // 2 therefore shows kLayers[3] (TS2) and stores its controls in m_materials[3] and
    // m_targets[3].
    for (std::size_t index : kShownOrder) {
        const LayerRow& layer = kLayers[index];
        m_materials[index] = MakeList(layer.materialId, layerGroup);
        m_materials[index]->setMinimumContentsLength(14);
        m_targets[index] = MakeEdit(layer.targetId, layerGroup, 12);
        m_targets[index]->setMaximumWidth(70);
        layerGrid->addWidget(MakeLabel(layer.label, layerGroup), row, 0);
        layerGrid->addWidget(m_materials[index], row, 1);
        layerGrid->addWidget(m_targets[index], row, 2);
        layerGrid->addWidget(MakeLabel("[cm]", layerGroup), row, 3);
        ++row;
    }
    m_roughnessGiven = new QCheckBox("Rautiefe:", layerGroup);
    m_roughnessGiven->setObjectName(ControlName(kRoughnessGiven));
    m_roughness = MakeEdit(kRoughness, layerGroup, 12);
    m_roughness->setMaximumWidth(70);
    // The checkbox spans the label and material columns and is right-aligned, so it lines up with
    // the thickness edits above it.
    layerGrid->addWidget(m_roughnessGiven, row, 0, 1, 2, Qt::AlignRight);
    layerGrid->addWidget(m_roughness, row, 2);
    layerGrid->addWidget(MakeLabel("[mm]", layerGroup), row, 3);
    ++row;
    m_note = new QLabel(
        QString::fromUtf8("Bitte beachten Sie, dass bei einem dreischichtigen Aufbau (DS, BS, TS)\n"
                          "die Tragschicht 2 (TS2) für die Eingabe verwendet werden muss. "),
        layerGroup);
    m_note->setObjectName(ControlName(kNote));
    // A 6-pixel label painted red through its palette's Window colour; autoFillBackground is
    // needed, or the colour is never drawn. It is shown and hidden together with m_note.
    m_redBar = new QLabel(layerGroup);
    m_redBar->setObjectName(ControlName(kRedBar));
    m_redBar->setFixedHeight(6);
    m_redBar->setAutoFillBackground(true);
    QPalette red = m_redBar->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    m_redBar->setPalette(red);
    layerGrid->addWidget(m_note, row++, 0, 1, 4);
    layerGrid->addWidget(m_redBar, row++, 0, 1, 4);
    layerGrid->setColumnStretch(1, 1);

    m_special = MakeList(kSpecial, this);
    m_special->addItems({"keine", "Schleswig-Holstein: Deckschicht maximal 4,8 cm",
                         "Sachsen-Anhalt: Spezielle Behandlung der Einbau und Schichtdicke",
                         "Autobahn GmbH: Spezielle Behandlung der Einbau und Schichtdicke"});

    auto* objectGroup = new QGroupBox("Objekte", this);
    m_objectList = new CListObjekte(objectGroup);
    auto* newObject = MakeButton("Neues Objekt", kNewObject, objectGroup);
    auto* editObject = MakeButton("Objekt ändern", kEditObject, objectGroup);
    auto* deleteObject = MakeButton("Objekt löschen", kDeleteObject, objectGroup);
    auto* objectButtons = new QHBoxLayout;
    for (QPushButton* button : {newObject, editObject, deleteObject})
        objectButtons->addWidget(button);
    auto* objectLayout = new QVBoxLayout(objectGroup);
    objectLayout->addWidget(m_objectList, 1);
    objectLayout->addLayout(objectButtons);
    m_remarks = MakeRemarkEdit(kRemarks, this);

    m_furtherButton = MakeButton("weitere Einstellungen...", kFurther, this);
    // Stays disabled until SetFurtherSettings hands over a non-empty editor.
    m_furtherButton->setEnabled(false);
    auto* importButton = MakeButton("Import MIT Daten", kImport, this);
    auto* previewButton = MakeButton("Druckvorschau", kPreview, this);
    QDialogButtonBox* okCancel = MakeOkCancel(this);
    QPushButton* newScheme = MakeNewEntryButton(
        m_db, kSchemeList, m_scheme, [this] { FillSchemes(); }, this);
    auto* scheme = new QHBoxLayout;
    scheme->addWidget(m_scheme, 1);
    scheme->addWidget(newScheme);

    auto* top = new QGridLayout;
    top->addWidget(MakeLabel("Name der Baumaßnahme:", this), 0, 0);
    top->addWidget(m_projectName, 0, 1, 1, 3);
    top->addWidget(MakeLabel("Name der Bauleistung:", this), 1, 0);
    top->addWidget(m_name, 1, 1, 1, 3);
    top->addWidget(MakeLabel("Schema \"Lage zur Achse\":", this), 2, 0);
    top->addLayout(scheme, 2, 1);
    top->addWidget(MakeLabel("Anordnung \"Lage zur A.\":", this), 2, 2);
    top->addWidget(m_arrangement, 2, 3);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(stationGroup);
    left->addWidget(layerGroup);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(objectGroup, 3);
    right->addWidget(MakeLabel("Bemerkungen:", this));
    right->addWidget(m_remarks, 2);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* special = new QHBoxLayout;
    special->addWidget(MakeLabel("Spezielle Auswertung der Einbau- und Schichtdicke:", this));
    special->addWidget(m_special, 1);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* button : {m_furtherButton, importButton, previewButton})
        bottom->addWidget(button);
    bottom->addStretch(1);
    bottom->addWidget(okCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columns, 1);
    layout->addLayout(special);
    layout->addLayout(bottom);

    // The layer controls are listed in shown order (indices 0, 1, 3, 2, 4), so Tab moves down the
    // rows as they appear on screen.
    SetTabChain({m_name,         m_scheme,        newScheme,      m_arrangement,    m_start,
                 m_end,          m_spacing,       m_km,           m_profile,        m_plus,
                 m_decimal,      m_ascending,     m_descending,   m_materials[0],   m_targets[0],
                 m_materials[1], m_targets[1],    m_materials[3], m_targets[3],     m_materials[2],
                 m_targets[2],   m_materials[4],  m_targets[4],   m_roughnessGiven, m_roughness,
                 m_objectList,   newObject,       editObject,     deleteObject,     m_remarks,
                 m_special,      m_furtherButton, importButton,   previewButton,    okCancel});

    m_focus = new CFieldFocus(this);
    for (QLineEdit* station : {m_start, m_end})
        m_focus->Watch(station, [this](QLineEdit* edit, const QString& previous) {
            // A rejected station value is replaced by the previous text, and the handler returns
            // false for it.
            return OnStationLeft(edit, previous);
        });
    m_focus->Watch(m_spacing, [](QLineEdit* edit, const QString&) {
        // The spacing handler and the thickness handlers always rewrite the text into its
        // normalised form and return true.
        edit->setText(Q(RewriteSpacing(S(edit->text()))));
        return true;
    });
    for (QLineEdit* target : m_targets)
        m_focus->Watch(target, [](QLineEdit* edit, const QString&) {
            edit->setText(Q(RewriteThickness(S(edit->text()))));
            return true;
        });
    m_focus->Watch(m_roughness, [](QLineEdit* edit, const QString&) {
        edit->setText(Q(RewriteThickness(S(edit->text()))));
        return true;
    });

    connect(m_roughnessGiven, &QCheckBox::toggled, m_roughness, &QLineEdit::setEnabled);
    // Any change of material can enable or disable the BS list and the thickness edits.
    // FillMaterials blocks these signals while it refills the lists.
    for (QComboBox* material : m_materials)
        connect(material, &QComboBox::currentIndexChanged, this, &CDialogBauleistung::AdjustLayerControls);
    // clicked is connected and not toggled, because clicked comes only from the user: the
    // setChecked calls in FillControls and in the revert of OnStationFormat do not re-enter these
    // handlers.
    connect(m_plus, &QRadioButton::clicked, this, [this] { OnNotation(true); });
    connect(m_decimal, &QRadioButton::clicked, this, [this] { OnNotation(false); });
    connect(m_km, &QRadioButton::clicked, this, [this] { OnStationFormat(false); });
    connect(m_profile, &QRadioButton::clicked, this, [this] { OnStationFormat(true); });
    connect(newObject, &QPushButton::clicked, this, &CDialogBauleistung::OnNewObject);
    connect(editObject, &QPushButton::clicked, this, &CDialogBauleistung::OnEditObject);
    // cellDoubleClicked carries a row and a column, which OnEditObject ignores; it uses the
    // focused object instead.
    connect(m_objectList, &QTableWidget::cellDoubleClicked, this, &CDialogBauleistung::OnEditObject);
    connect(deleteObject, &QPushButton::clicked, this, &CDialogBauleistung::OnDeleteObject);
    connect(m_furtherButton, &QPushButton::clicked, this, &CDialogBauleistung::OnFurtherSettings);
    connect(importButton, &QPushButton::clicked, this, &CDialogBauleistung::OnImportDeviceFile);
    connect(previewButton, &QPushButton::clicked, this, &CDialogBauleistung::OnDataSheet);
}

void CDialogBauleistung::FillControls() {
    CBaumassnahme project;
    // Reads the project again by the work's own project id, which is the one LoadWork copied into
    // a new work.
    m_db.Get(m_work.Baumassnahme_ID, project);
    m_projectName->setText(Q(project.Name));
    m_name->setText(Q(m_work.Name));
    (m_work.ProfilNr ? m_profile : m_km)->setChecked(true);
    (m_work.PlusNotation ? m_plus : m_decimal)->setChecked(true);
    (IsDescending(m_work) ? m_descending : m_ascending)->setChecked(true);
    // An out-of-range stored type falls back to the first entry; for example, LZA_Typ 5 with the
    // three arrangements selects "Normal".
    m_arrangement->setCurrentIndex(
        m_work.LZA_Typ >= 0 && m_work.LZA_Typ < m_arrangement->count() ? m_work.LZA_Typ : 0);
    // Same clamp for the four special evaluations; a negative or too large SpAuswertung selects
    // "keine".
    m_special->setCurrentIndex(m_work.SpAuswertung >= 0 && m_work.SpAuswertung < m_special->count()
                                   ? static_cast<int>(m_work.SpAuswertung)
                                   : 0);
    // A new work leaves the stations, the spacing, the thicknesses and the roughness empty,
    // instead of showing the values of a default-built record.
    if (!m_isNew) {
        ShowStations();
        // A spacing of zero or less leaves the edit empty.
        if (m_work.Station_Abstand > 0)
            m_spacing->setText(Q(CKonvert::Int(m_work.Station_Abstand)));
        for (const LayerRow& layer : kLayers)
            m_targets[static_cast<std::size_t>(&layer - kLayers)]->setText(
                Q(ThicknessText(TargetOf(m_work, layer.layer))));
        m_roughness->setText(Q(CKonvert::Fixed(m_work.Rautiefe, 1)));
    }
    m_roughnessGiven->setChecked(m_work.RautiefeOK);
    m_roughness->setEnabled(m_work.RautiefeOK);
    m_remarks->setPlainText(RemarkToEdit(m_work.Bemerkungen));
    // Must follow the radio setup, because it reads m_work.ProfilNr to lock the spacing and the
    // notation.
    EnableStationControls();
    FillSchemes();
    FillMaterials();
    FillObjects();
    // Called once after the material lists are filled, since their change signals were blocked
    // while they were filled.
    AdjustLayerControls();
}

void CDialogBauleistung::ShowStations() {
    // Notation() reflects the current profile and plus settings, so the stations are written in
    // the format the radios show.
    m_start->setText(Q(CKonvert::StationText(m_work.Station_Anfang, Notation())));
    m_end->setText(Q(CKonvert::StationText(m_work.Station_Ende, Notation())));
}

void CDialogBauleistung::FillSchemes() {
    // The current scheme's text is read from the database before the list is cleared, so the
    // filter can always keep the work's own scheme.
    const std::string current = m_db.GetLZAText(m_work.LZA_ID);
    m_scheme->clear();
    for (const CLZA& scheme : m_db.All<CLZA>()) {
        // For a stored work, only schemes that SchemeFitsWork accepts for the existing objects and
        // sheets are offered; a new work gets every scheme.
        if (!m_isNew && !SchemeFitsWork(scheme.LZA, m_objects, m_hasSheets, current))
            continue;
        m_scheme->addItem(Q(scheme.LZA), scheme.LZA_ID);
    }
    // A new work starts with no scheme selected; OnNewObject refuses to add objects until one is
    // chosen.
    SelectId(m_scheme, m_isNew ? -1 : m_work.LZA_ID);
}

void CDialogBauleistung::FillMaterials() {
    const bool blOld = m_work.BlOld != 0;
    for (std::size_t i = 0; i < std::size(kLayers); ++i) {
        const LayerRow& layer = kLayers[i];
        QComboBox* list = m_materials[i];
        // Keeps AdjustLayerControls from running for each item while the list is cleared and
        // refilled.
        const QSignalBlocker block(list);
        list->clear();
        const int current = MaterialOf(m_work, layer.layer);
        // The choices depend on the layer, on its current material, on its in-use flag (read
        // through inUseIndex) and on the BlOld flag of the work.
        for (const MaterialChoice& choice : MaterialChoices(
                 layer.layer, current, m_inUse[static_cast<std::size_t>(layer.inUseIndex)], blOld))
            list->addItem(Q(choice.name), choice.id);
        SelectId(list, current);
    }
}

void CDialogBauleistung::FillObjects() {
    m_objectList->Fill(m_objects, Notation());
}

int CDialogBauleistung::Notation() const {
    // Combines the profile-number and plus flags into the notation code that the CKonvert station
    // functions and the object list take.
    return CKonvert::Notation(m_work.ProfilNr, m_work.PlusNotation);
}

std::string CDialogBauleistung::SchemeText() const {
    // Returns an empty text while no scheme is selected.
    return m_scheme->currentIndex() < 0 ? std::string{} : S(m_scheme->currentText());
}

LayerMaterials CDialogBauleistung::Materials() const {
    LayerMaterials materials;
    // Indexed in kLayers order, so m_materials[2] is TS1 and m_materials[3] is TS2, not the shown
    // order.
    materials.ds = SelectedId(m_materials[0]);
    materials.bs = SelectedId(m_materials[1]);
    materials.ts1 = SelectedId(m_materials[2]);
    materials.ts2 = SelectedId(m_materials[3]);
    materials.fs = SelectedId(m_materials[4]);
    return materials;
}

// Derives the layer controls' state from the selected materials only; targetReadOnly is applied in
// the index order of m_targets.
void CDialogBauleistung::AdjustLayerControls() {
    const LayerControls controls = veltrona::AdjustLayerControls(Materials());
    m_materials[1]->setEnabled(controls.bsEnabled);
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        // A read-only target is disabled as well, so it is skipped in the tab chain and shown
        // greyed out.
        m_targets[i]->setReadOnly(controls.targetReadOnly[i]);
        m_targets[i]->setEnabled(!controls.targetReadOnly[i]);
    }
    // Only the BS thickness (index 1) is cleared, when the rule says so.
    if (controls.clearBsTarget)
        m_targets[1]->clear();
    m_note->setVisible(controls.showThreeLayerNote);
    m_redBar->setVisible(controls.showThreeLayerNote);
}

// --- handlers ----------------------------------------------------------------------------------

bool CDialogBauleistung::Warn(const std::string& text) {
    // Returns false so that a check can warn and fail in one statement.
    m_db.Prompt().ShowMessage(text, MsgIcon::Warning);
    return false;
}

bool CDialogBauleistung::OnStationLeft(QLineEdit* edit, const QString& previous) {
    // An empty result means the value was rejected, and the message names the 10,000 km limit.
    const std::optional<std::string> text = RewriteWorkStation(S(edit->text()), Notation());
    if (!text) {
        m_db.Prompt().ShowMessage("Stationswerte müssen kleiner als 10.000 km sein!", MsgIcon::None);
        edit->setText(previous);
        return false;
    }
    edit->setText(Q(*text));
    return true;
}

void CDialogBauleistung::OnNotation(bool plus) {
    // Nothing is converted when the chosen notation is already in effect.
    if (m_work.PlusNotation == plus)
        return;
    // Updated first, so Notation() below already yields the new format for the conversion.
    m_work.PlusNotation = plus;
    for (QLineEdit* station : {m_start, m_end})
        station->setText(Q(ConvertStationText(S(station->text()), Notation())));
    // The object list shows stations in the notation, so it is refilled.
    FillObjects();
}

void CDialogBauleistung::EnableStationControls() {
    // Profile numbers have no spacing and no plus or decimal notation, so these controls are
    // locked while ProfilNr is set.
    m_spacing->setReadOnly(m_work.ProfilNr);
    m_spacing->setEnabled(!m_work.ProfilNr);
    m_plus->setEnabled(!m_work.ProfilNr);
    m_decimal->setEnabled(!m_work.ProfilNr);
}

void CDialogBauleistung::OnStationFormat(bool profile) {
    // Clicking the radio of the format already in effect changes nothing.
    if (m_work.ProfilNr == profile)
        return;
    // Re-checks the radio of the format that stays in effect: asking for profile numbers puts the
    // check back on Kilometer, and the other way round.
    const auto revert = [this, profile] { (profile ? m_km : m_profile)->setChecked(true); };
    // Once sheets exist, the format is fixed and the request is refused before anything is asked.
    if (m_hasSheets) {
        Warn("Da zu dieser Bauleistung schon Aufmaßblätter existieren,\n"
             "kann das Stationsformat nicht mehr geändert werden!\n");
        revert();
        return;
    }
    if (m_db.Prompt().AskDestructive("Bei einer Änderung des Stationsformats werden\n"
                                     "sämtliche bisherigen Stationseingaben gelöscht!\n"
                                     "\n"
                                     "Wollen Sie das Stationsformat tatsächlich ändern?",
                                     MsgButtons::YesNoCancel, MsgIcon::Warning) != MsgAnswer::Yes) {
        revert();
        return;
    }
    m_work.ProfilNr = profile;
    m_start->clear();
    m_end->clear();
    m_spacing->clear();
    // The stations of the objects are reset too, since their values in the old format have no
    // meaning in the new one.
    ResetObjectStations(m_objects);
    FillObjects();
    EnableStationControls();
}

void CDialogBauleistung::OnNewObject() {
    // The checks run in this order, so only the first missing entry is reported.
    if (m_scheme->currentIndex() < 0) {
        Warn("Sie müssen ein Schema \"Lage zur Achse\" auswählen!");
        return;
    }
    if (m_start->text().isEmpty()) {
        Warn("Sie müssen die Anfangsstation eintragen!");
        return;
    }
    if (m_end->text().isEmpty()) {
        Warn("Sie müssen die Endstation eintragen!");
        return;
    }
    // A null object pointer opens the object dialog for a new object.
    CDialogBauleistungObjekt dialog(m_db.Prompt(), "Neues Objekt", nullptr, Notation(), SchemeText(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CBLObjekt object = dialog.Object();
    object.Bauleistung_ID = m_work.Bauleistung_ID;
    // Changes only m_objects in memory and the list shown.
    AddObject(m_objects, object);
    FillObjects();
}

void CDialogBauleistung::OnEditObject() {
    // Finds the object by its running number LfdNr; when no object carries the focused number,
    // nothing opens.
    const int number = m_objectList->FocusedNumber();
    const auto at = std::find_if(m_objects.begin(), m_objects.end(),
                                 [number](const CBLObjekt& object) { return object.LfdNr == number; });
    if (at == m_objects.end())
        return;
    // Passes the stored object itself, so the dialog starts from its current values.
    CDialogBauleistungObjekt dialog(m_db.Prompt(), QString::fromUtf8("Objekt ändern"), &*at, Notation(),
                                    SchemeText(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ReplaceObject(m_objects, dialog.Object());
    FillObjects();
}

void CDialogBauleistung::OnDeleteObject() {
    const int number = m_objectList->FocusedNumber();
    // A negative number means no object is focused.
    if (number < 0)
        return;
    if (m_db.Prompt().AskDestructive("Soll das Objekt wirklich gelöscht werden?", MsgButtons::YesNoCancel) !=
        MsgAnswer::Yes)
        return;
    RemoveObject(m_objects, number);
    FillObjects();
}

void CDialogBauleistung::SetFurtherSettings(FurtherSettings settings) {
    m_furtherSettings = std::move(settings);
    // An empty editor disables the button again.
    m_furtherButton->setEnabled(static_cast<bool>(m_furtherSettings));
}

void CDialogBauleistung::OnFurtherSettings() {
    if (!m_furtherSettings)
        return;
    // Edits a copy, so m_work is changed only when the editor returns true; a cancelled editor
    // leaves the work untouched.
    CBauleistung copy = m_work;
    if (m_furtherSettings(copy, this))
        m_work = copy;
}

void CDialogBauleistung::OnDataSheet() {
    // The flag is set before accept(). It is cleared again below when validation or storing
    // refuses to close the dialog.
    m_dataSheetRequested = true;
    accept();
    // Only a stored work has a data sheet; a refused OK asks for none.
    if (result() != QDialog::Accepted)
        m_dataSheetRequested = false;
}

void CDialogBauleistung::accept() {
    // OK and the print preview close the dialog only when ValidateAndStore succeeds; otherwise the
    // dialog stays open with the user's entries.
    if (ValidateAndStore())
        QDialog::accept();
}

OpenedTarget OpenWorkDialog(CVeltronaApp& app, const QStringList& arguments) {
    int id = -1;
    CBauleistung work;
    // Fails when argument 0 is not a number or names no stored work.
    if (!ParseTargetId(arguments, 0, id) || !app.Db().Get(id, work))
        return OpenedTarget::Failure(
            QString::fromUtf8("\"dialog:187\" erwartet die Nummer einer Bauleistung."));
    // The selection view follows the selection by itself.
    app.Selection().Set(work.Baumassnahme_ID, work.Bauleistung_ID, -1);
    // The in-use layers come from the selection view, which passes them in its own order;
    // inUseIndex maps them to the rows.
    CViewAuswahl& view = app.SelectionView();
    // The dialog is parented to the main frame and is returned without being executed.
    auto* dialog = new CDialogBauleistung(app.Db(), QString::fromUtf8("Bauleistung bearbeiten"),
                                          work.Baumassnahme_ID, id, view.LayersInUse(), &app.Frame());
    // As the selection view opens it, so that the picture shows the dialog a user gets.
    dialog->SetFurtherSettings(FurtherSettingsEditor(app.Db()));
    // Hands the dialog back as a window; it has not been shown or executed here.
    return OpenedTarget::Window(dialog);
}

} // namespace veltrona
