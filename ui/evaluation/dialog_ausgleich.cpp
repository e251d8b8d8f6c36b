/*
 * Shows and edits the thickness compensation of one construction work. Each layer row has target,
 * mean, surplus, shortfall and billing thickness, and there are two free rows, notes, place and
 * date. The constructor builds the controls, sets the choice between the layer directly above and
 * all layers above, and shows the working copy m_record. Recompute and edits to the free rows
 * recompute that copy and refresh the fields. accept reads the fields into a new record, stores it
 * through StoreAusgleich and closes only when storing succeeds; the preview button goes through
 * the same accept.
 */
#include "ui/evaluation/dialog_ausgleich.h"

#include "core/db.h"
#include "core/mix_tables.h"
#include "edit/ausgleich_store.h"
#include "edit/place_proposal.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "eval/regulation.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/dialogs/text_limit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

constexpr int kDialogId = 147;
constexpr int kOnlyAbove = 1171;
constexpr int kAllAbove = 1172;
constexpr int kAutomatic = 1250;
constexpr int kRecompute = 1092;
constexpr int kPreview = 1094;
constexpr int kPlace = 1091;
constexpr int kDate = 1096;
// One control id per note line, CAusgleich::kMaxBemerkungen of them.
constexpr int kNoteIds[CAusgleich::kMaxBemerkungen] = {1082, 1083, 1084, 1085, 1086, 1087,
                                                       1088, 1089, 1090, 1093, 1095, 1097};

// One row of the table: its label, the control of the mix (or of the free row's name) and
// the first of its five value controls (target, mean, "+", "_", billing thickness).
struct RowIds {
    const char* label;
    int labelId; // 0: none
    int mix;
    // The ids of the five value controls run on from this one: in the Deckschicht row target is
    // 1077, mean 1078, + 1079, _ 1080 and billing 1081.
    int first;
};
// The entries are positional, so their order has to follow the enumerators of AusgleichSchicht;
// the display order comes from MessSpalte in BuildLayout.
constexpr EnumArray<AusgleichSchicht, RowIds> kLayerRows = {{{
    {"Deckschicht", 0, 1200, 1077},
    {"Binderschicht", 1204, 1201, 1067},
    {"Tragschicht 1", 0, 1203, 1062},
    {"Tragschicht 2", 0, 1202, 1072},
    {"Fundationssch.", 0, 1205, 1108},
}}};
// The free rows have no label; their mix id is the control that holds the row's name.
constexpr RowIds kFreeRows[2] = {{"", 0, 1198, 1098}, {"", 0, 1199, 1103}};

// "%.2f" above 0, else empty: billing thicknesses, "+" and "_", the free rows' values.
QString Positive(double value) {
    // Two decimals above zero, so 1.5 shows as 1.50; 0 and negative values show nothing.
    return value > 0 ? Q(CKonvert::Fixed(value, 2)) : QString();
}

std::string_view MixName(const CBauleistung& work, AusgleichSchicht schicht) {
    switch (schicht) {
    case AusgleichSchicht::DS:
        return DeckschichtName(work.Deckschicht_ID);
    case AusgleichSchicht::BS:
        return BinderschichtName(work.Binderschicht_ID);
    case AusgleichSchicht::TS1:
        return TragschichtName(work.Tragschicht_ID);
    case AusgleichSchicht::TS2:
        return TragschichtName(work.Tragschicht2_ID);
    case AusgleichSchicht::FS:
        break;
    }
    // FS, and any value the switch does not list, names the foundation layer by its code.
    return FundschichtCode(work.Fundschicht_ID);
}

QLineEdit* MakeValueEdit(int id, QWidget* parent, bool readOnly) {
    QLineEdit* edit = readOnly ? MakeReadOnlyEdit(id, parent) : MakeEdit(id, parent, 12);
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance("0000,00") + 16);
    return edit;
}

} // namespace

CDialogAusgleich::CDialogAusgleich(CDb& db, const CBauleistung& work, const CAusgleich& ausgleich,
                                   QWidget* parent)
    : QDialog(parent), m_db(db), m_work(work), m_record(ausgleich) {
    setObjectName(QString("dlg%1").arg(kDialogId));
    setWindowTitle(QString::fromUtf8("Mehr-, Minderdicken Ausgleichsberechnung"));
    // BuildLayout must run first, because the radios and fields set below are created there.
    BuildLayout();

    const bool lsa = m_work.SpAuswertung == kSpecialLSA;
    // Under that rule the compensation always draws on all layers above.
    m_onlyAbove->setEnabled(!lsa);
    (veltrona::OnlyLayerAbove(m_work) ? m_onlyAbove : m_allAbove)->setChecked(true);
    m_automatic->setChecked(m_work.autom_Berechnung);
    // The free rows get their surplus and shortfall before the first ShowRecord.
    m_record.ComputeFreeRows();
    ShowRecord();
}

void CDialogAusgleich::BuildLayout() {
    auto* table = new QGridLayout;
    table->addWidget(MakeLabel("Sorte", this), 1, 1);
    table->addWidget(MakeLabel("Solldicke\n[cm]", this), 1, 2, Qt::AlignCenter);
    table->addWidget(MakeLabel("Istdicke\n(arithm. Mittel)\n[cm]", this), 1, 3, Qt::AlignCenter);
    // This heading spans the + and _ columns.
    table->addWidget(MakeLabel("Mehr - oder\nMinderdicke [cm]", this), 0, 4, 1, 2, Qt::AlignCenter);
    table->addWidget(MakeLabel("+", this), 1, 4, Qt::AlignCenter);
    table->addWidget(MakeLabel("_", this), 1, 5, Qt::AlignCenter);
    table->addWidget(MakeLabel("Abrechnungs-\ndicke [cm]", this), 1, 6, Qt::AlignCenter);

    const auto addRow = [&](int line, const RowIds& ids, SRow& row, bool freeRow) {
        // Layer rows show target and mean read-only while free rows let them be typed; surplus and
        // shortfall are always computed, and billing thickness is always editable.
        row.soll = MakeValueEdit(ids.first, this, !freeRow);
        row.ist = MakeValueEdit(ids.first + 1, this, !freeRow);
        row.mehr = MakeValueEdit(ids.first + 2, this, true);
        row.minder = MakeValueEdit(ids.first + 3, this, true);
        row.abr = MakeValueEdit(ids.first + 4, this, false);
        int column = 2;
        for (QLineEdit* edit : {row.soll, row.ist, row.mehr, row.minder, row.abr})
            table->addWidget(edit, line, column++);
    };
    int line = 2;
    // Shown from top to bottom as the layers lie.
    for (const MessSpalte shown : kAll<MessSpalte>) {
        const AusgleichSchicht s = AusgleichSchichtOf(shown);
        const RowIds& ids = kLayerRows[s];
        QLabel* label = MakeLabel(ids.label, this);
        if (ids.labelId != 0)
            label->setObjectName(ControlName(ids.labelId));
        table->addWidget(label, line, 0);
        QLineEdit* mix = MakeReadOnlyEdit(ids.mix, this);
        mix->setText(Q(std::string(MixName(m_work, s))));
        table->addWidget(mix, line, 1);
        addRow(line++, ids, m_layers[s], false);
    }
    for (int r = 0; r < 2; ++r) {
        m_freeName[r] = MakeEdit(kFreeRows[r].mix, this);
        table->addWidget(m_freeName[r], line, 1);
        addRow(line++, kFreeRows[r], m_free[static_cast<std::size_t>(r)], true);
        // Leaving the target or mean of a free row recomputes that row; r is captured by value, so
        // each lambda keeps its own row.
        for (QLineEdit* edit : {m_free[r].soll, m_free[r].ist})
            connect(edit, &QLineEdit::editingFinished, this, [this, r] { FreeRowLeft(r); });
    }
    table->setColumnStretch(1, 1);
    // Column 1 is kept wide enough for a mix name of that length.
    table->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance("AC 32 T S (0/32)"));

    auto* notes = new QVBoxLayout;
    notes->setSpacing(2);
    notes->addWidget(MakeLabel("Bemerkungen:", this));
    for (int i = 0; i < CAusgleich::kMaxBemerkungen; ++i) {
        m_notes[i] = MakeEdit(kNoteIds[i], this);
        notes->addWidget(m_notes[i]);
    }
    auto* placeDate = new QHBoxLayout;
    m_place = MakeEdit(kPlace, this, kPrintedPlaceMaxCharacters);
    // The place starts as a proposal rather than from the record; the date comes from the record.
    m_place->setText(Q(ProposedPlace(m_db, m_work, PlaceUse::Compensation)));
    m_date = MakeDateEdit(kDate, m_record.m_Datum, this);
    placeDate->addWidget(MakeLabel("Ort:", this));
    placeDate->addWidget(m_place, 1);
    placeDate->addSpacing(16);
    placeDate->addWidget(MakeLabel("Datum:", this));
    placeDate->addWidget(m_date);

    auto* choice = new QGroupBox(this);
    m_onlyAbove = new QRadioButton(QString::fromUtf8("der unmittelbar\ndarüberliegenden\nSchicht"), choice);
    m_onlyAbove->setObjectName(ControlName(kOnlyAbove));
    m_allAbove = new QRadioButton(QString::fromUtf8("aller darüberliegender\nSchichten"), choice);
    m_allAbove->setObjectName(ControlName(kAllAbove));
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(MakeLabel("Ausgleich der Minderdicke\neiner Schicht mit der\nMehrdicke", choice));
    choiceLayout->addWidget(m_onlyAbove);
    choiceLayout->addWidget(m_allAbove);
    // Either choice computes the compensation anew, so the figures always match the choice.
    connect(m_onlyAbove, &QRadioButton::clicked, this, &CDialogAusgleich::Recompute);
    connect(m_allAbove, &QRadioButton::clicked, this, &CDialogAusgleich::Recompute);

    m_automatic = new QCheckBox(QString::fromUtf8("Automatisch berechnen"), this);
    m_automatic->setObjectName(ControlName(kAutomatic));
    QPushButton* recompute = MakeButton("Neu berechnen", kRecompute, this);
    connect(recompute, &QPushButton::clicked, this, &CDialogAusgleich::Recompute);
    QPushButton* preview = MakeButton("Druckvorschau", kPreview, this);
    connect(preview, &QPushButton::clicked, this, [this] {
        // accept may refuse and keep the dialog open; in that case m_preview is reset so that a
        // later OK is not taken as a preview request.
        m_preview = true;
        accept();
        if (result() != QDialog::Accepted)
            m_preview = false;
    });
    auto* side = new QVBoxLayout;
    side->addWidget(choice);
    side->addWidget(m_automatic);
    side->addWidget(recompute);
    side->addWidget(preview);
    side->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(table, 1);
    top->addSpacing(12);
    top->addLayout(side);

    auto* buttons = MakeOkCancel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(notes);
    layout->addLayout(placeDate);
    layout->addWidget(buttons);

    // Only present layers can take a billing thickness, and ReadInput reads only those.
    for (AusgleichSchicht s : kAll<AusgleichSchicht>)
        m_layers[s].abr->setEnabled(m_record.m_Schicht[s].vorhanden);
}

void CDialogAusgleich::ShowRecord() {
    for (AusgleichSchicht s : kAll<AusgleichSchicht>) {
        const SAusgleichSchicht& e = m_record.m_Schicht[s];
        SRow& row = m_layers[s];
        // Target with one decimal, mean with two, both empty for a missing layer.
        row.soll->setText(e.vorhanden ? Q(CKonvert::Fixed(e.soll, 1)) : QString());
        row.ist->setText(e.vorhanden ? Q(CKonvert::Fixed(e.ist, 2)) : QString());
        row.mehr->setText(Positive(e.mehr));
        row.minder->setText(Positive(e.minder));
        row.abr->setText(e.vorhanden ? Positive(e.abr) : QString());
    }
    for (int r = 0; r < 2; ++r) {
        const SFreieZeile& f = m_record.m_Frei[r];
        m_freeName[r]->setText(Q(f.name));
        m_free[r].soll->setText(Positive(f.soll));
        m_free[r].ist->setText(Positive(f.ist));
        m_free[r].mehr->setText(Positive(f.mehr));
        m_free[r].minder->setText(Positive(f.minder));
        m_free[r].abr->setText(Positive(f.abr));
    }
    // The minimum-thickness notes belong to what is shown, not to the computed record: they
    // are judged on the billing thicknesses as displayed.
    CAusgleich shown = m_record;
    // Working on a copy keeps m_record free of these notes, so showing the record again does not
    // add them twice.
    shown.AddMinimumNotes(m_work);
    for (int i = 0; i < CAusgleich::kMaxBemerkungen; ++i)
        m_notes[i]->setText(i < shown.m_AnzBemerkungen ? Q(shown.m_Bemerkung[i]) : QString());
}

bool CDialogAusgleich::OnlyLayerAbove() const {
    // The radio is disabled under the LSA rule, and then counts as not chosen even when it is
    // checked.
    return m_onlyAbove->isEnabled() && m_onlyAbove->isChecked();
}

void CDialogAusgleich::Recompute() {
    // Replaces every shown value, including billing thicknesses that were typed but not yet
    // stored.
    m_record.Automatic(OnlyLayerAbove());
    ShowRecord();
}

void CDialogAusgleich::FreeRowLeft(int row) {
    SFreieZeile& f = m_record.m_Frei[row];
    // Reads both values straight into m_record, then shows only surplus and shortfall, leaving the
    // typed target and mean as they are.
    f.soll = CKonvert::ParseNumber(S(m_free[row].soll->text()));
    f.ist = CKonvert::ParseNumber(S(m_free[row].ist->text()));
    m_record.ComputeFreeRows();
    m_free[row].mehr->setText(Positive(f.mehr));
    m_free[row].minder->setText(Positive(f.minder));
}

bool CDialogAusgleich::ReadInput(CAusgleich& record, bool automatic) {
    // Starts from the working copy, so every value this dialog does not read is kept.
    record = m_record;
    record.m_Ort = S(m_place->text());
    record.m_Datum = StoredDate(m_date);
    if (automatic)
        return true; // only the choices, place and date are kept
    const auto read = [this](QLineEdit* edit, double& value) {
        // Reads in hundredths: a thickness of 12.35 arrives as 1235 and is stored as 12.35.
        const SNumberInput thickness = ReadAusgleichDicke(S(edit->text()));
        // An unreadable value shows the message, marks its field and ends the reading.
        if (!thickness.Ok()) {
            m_db.Prompt().ShowMessage(thickness.message, MsgIcon::Warning);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        value = static_cast<double>(thickness.hundredths) / 100;
        return true;
    };
    // Present layers are read top to bottom, so the first bad field from the top gets the focus.
    for (const MessSpalte shown : kAll<MessSpalte>) {
        const AusgleichSchicht s = AusgleichSchichtOf(shown);
        SAusgleichSchicht& e = record.m_Schicht[s];
        if (e.vorhanden && !read(m_layers[s].abr, e.abr))
            return false;
    }
    for (int r = 0; r < 2; ++r) {
        SFreieZeile& f = record.m_Frei[r];
        f.name = S(m_freeName[r]->text());
        // Short-circuit: a free row stops at its first unreadable field.
        if (!read(m_free[r].soll, f.soll) || !read(m_free[r].ist, f.ist) || !read(m_free[r].abr, f.abr))
            return false;
    }
    // The notes are rebuilt from the fields through AddNote, so AddNote's handling of each line
    // decides the stored count.
    record.m_Bemerkung = {};
    record.m_AnzBemerkungen = 0;
    for (QLineEdit* note : m_notes)
        record.AddNote(S(note->text()));
    return true;
}

void CDialogAusgleich::accept() {
    // Text that is too long stops the dialog before anything is read or stored.
    if (RefuseTooLongText(m_db.Prompt(), this))
        return;
    const bool automatic = m_automatic->isChecked();
    CAusgleich confirmed;
    // A field that cannot be read keeps the dialog open with its focus set.
    if (!ReadInput(confirmed, automatic))
        return;
    // Stores with the automatic flag and the choice as the radios show it.
    const EditResult result =
        StoreAusgleich(m_db, m_work.Bauleistung_ID, confirmed, automatic, OnlyLayerAbove(), m_work);
    if (!result.Ok()) {
        // Engine errors were shown by the record layer; the dialog stays open.
        if (!result.message.empty())
            m_db.Prompt().ShowMessage(result.message, MsgIcon::Warning);
        return;
    }
    // Only a successful store closes the dialog as accepted.
    QDialog::accept();
}

} // namespace veltrona
