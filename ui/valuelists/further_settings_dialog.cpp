/*
 * Edits a copy of a construction-work record. The constructor builds the controls, adds a "new
 * entry" button beside each value-list drop-down, loads the copy, and then connects ZTV Asphalt
 * changes. accept checks the text lengths and the area, writes the controls into a fresh copy of
 * `m_work`, and replaces `m_work` only when every check passes. EditFurtherSettings hands that
 * result back to the caller on OK; accept itself writes nothing to the database. `kItemNumbers`
 * drives the item-number rows, their length checks and their mix labels.
 */
#include "ui/valuelists/further_settings_dialog.h"

#include "core/db.h"
#include "core/mix_tables.h"
#include "edit/value_list_rules.h"
#include "eval/layers.h"
#include "eval/regulation.h"
#include "ui/dialogs/new_entry_button.h"
#include "ui/valuelists/setting_widgets.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The item numbers in the order OZ1 … OZ5, each beside the layer it prices: the pairing both
// printouts use (OZ3 base course 1, OZ4 base course 2).
struct SItemNumber {
    // Object-name number of the line edit for this item number.
    int edit;
    // Object-name number of the label that shows the mix of this layer.
    int label;
    // Text shown in the row's caption, as "OZ %1:".
    const char* layer;
    // Column of table Bauleistung whose size limits the typed text in accept.
    const char* column;
};
// Indexes 0 to 4 must match `m_oz`, the OZ1…OZ5 pointer arrays in Load and accept, and the mix
// array in Load.
constexpr SItemNumber kItemNumbers[] = {
    {1050, 1244, "DS", "OZ1"},  {1048, 1245, "BS", "OZ2"}, {1049, 1246, "TS1", "OZ3"},
    {1051, 1247, "TS2", "OZ4"}, {1052, 1248, "FS", "OZ5"},
};

// Puts button to the right of combo, where combo stood in its layout.
void PutBeside(QComboBox* combo, QWidget* button) {
    // Requires the parent to have a layout already, so it must run after BuildUi.
    QWidget* parent = combo->parentWidget();
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // replaceWidget searches nested layouts by default, so combos inside the dialog's form layout
    // are found too. It returns the layout item that held the combo, and only that item is deleted
    // here.
    delete parent->layout()->replaceWidget(combo, row);
    layout->addWidget(combo, 1);
    layout->addWidget(button);
    // Keeps the keyboard path from each list to its own button.
    QWidget::setTabOrder(combo, button);
}

} // namespace

CDialogBauleistungWeitereEinstellungen::CDialogBauleistungWeitereEinstellungen(CDb& db,
                                                                               const CBauleistung& work,
                                                                               QWidget* parent)
    : QDialog(parent), m_db(db), m_work(work) {
    setObjectName("dlg196");
    setWindowTitle("Weitere Einstellungen der Bauleistung");
    // AddNewEntryButtons must precede Load, because Load calls OnAsphaltChosen, which uses
    // `m_newZtvt`.
    BuildUi();
    AddNewEntryButtons();
    Load();
    connect(m_ztva, &QComboBox::currentIndexChanged, this,
            &CDialogBauleistungWeitereEinstellungen::OnAsphaltChosen);
}

void CDialogBauleistungWeitereEinstellungen::BuildUi() {
    auto* left = new QVBoxLayout;
    m_ag = new CPartyChoice("Auftraggeber", 1041, 1175, 1178, this);
    m_an = new CPartyChoice("Auftragnehmer", 1040, 1176, 1177, this);
    left->addWidget(m_ag);
    left->addWidget(m_an);
    const SRegulationLists regulations = MakeRegulationLists(this);
    m_ztva = regulations.ztva;
    m_ztvt = regulations.ztvt;
    m_tpd = regulations.tpd;
    left->addWidget(regulations.group);
    left->addStretch();

    auto* right = new QVBoxLayout;
    auto* items = new QGroupBox("Ordnungszahlen", this);
    auto* itemLayout = new QGridLayout(items);
    itemLayout->addWidget(new QLabel("Kostenstelle:", items), 0, 0);
    m_kostenstelle = new QLineEdit(items);
    m_kostenstelle->setObjectName("c1173");
    itemLayout->addWidget(m_kostenstelle, 0, 1, 1, 2);
    // Row 0 holds the cost centre, so item i sits in row i+1 and in `m_oz[i]`.
    int row = 1;
    for (const SItemNumber& item : kItemNumbers) {
        itemLayout->addWidget(new QLabel(QString("OZ %1:").arg(item.layer), items), row, 0);
        m_oz[row - 1] = new QLineEdit(items);
        m_oz[row - 1]->setObjectName(QStringLiteral("c%1").arg(item.edit));
        itemLayout->addWidget(m_oz[row - 1], row, 1);
        // Left empty here; Load finds it by its object name and sets the mix name.
        auto* mix = new QLabel(items);
        mix->setObjectName(QStringLiteral("c%1").arg(item.label));
        mix->setMinimumWidth(120);
        itemLayout->addWidget(mix, row, 2);
        ++row;
    }
    right->addWidget(items);
    auto* lists = new QFormLayout;
    m_qsnr = MakeChoiceCombo(1060, this);
    m_geraetetyp = MakeChoiceCombo(1004, this);
    m_gegenpol = MakeChoiceCombo(1005, this);
    m_messmethode = MakeChoiceCombo(1222, this);
    lists->addRow("QS-Nr.:", m_qsnr);
    lists->addRow(QString::fromUtf8("Gerätetyp:"), m_geraetetyp);
    lists->addRow("Gegenpol (alte Version):", m_gegenpol);
    lists->addRow("Messmethode:", m_messmethode);
    right->addLayout(lists);
    m_lot = new CLotSizeGroup(this);
    right->addWidget(m_lot);
    m_options = new COptionChecks(this);
    right->addWidget(m_options);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("c1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Abbrechen", this);
    cancel->setObjectName("c2");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &CDialogBauleistungWeitereEinstellungen::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialogBauleistungWeitereEinstellungen::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

void CDialogBauleistungWeitereEinstellungen::AddNewEntryButtons() {
    // Wraps a drop-down in its "new entry" button, which gets the dialog number and a refill
    // callback.
    const auto add = [this](QComboBox* combo, int dialog, std::function<void()> refill) {
        QPushButton* button = MakeNewEntryButton(m_db, dialog, combo, std::move(refill), this);
        PutBeside(combo, button);
        return button;
    };
    // Builds a refill callback that reloads the list through the given lookup, keeps the chosen ID
    // and adds no empty entry, as Load does.
    const auto refillList = [this](QComboBox* combo, std::vector<SChoice> (*choices)(CDb&)) {
        return [this, combo, choices] { FillChoices(combo, choices(m_db), ChosenId(combo, -1), false); };
    };
    // The party lists refill through CPartyChoice::Fill, so their address lines follow the
    // reloaded entries.
    add(m_ag->Combo(), 133, [this] { m_ag->Fill(AuftraggeberChoices(m_db), m_ag->Id(-1)); });
    add(m_an->Combo(), 189, [this] { m_an->Fill(AuftragnehmerChoices(m_db), m_an->Id(-1)); });
    add(m_ztva, 195, refillList(m_ztva, ZTVAChoices));
    // Only this button is kept, so OnAsphaltChosen can disable it together with its list.
    m_newZtvt = add(m_ztvt, 194, refillList(m_ztvt, ZTVTChoices));
    add(m_tpd, 193, refillList(m_tpd, TPDChoices));
    add(m_qsnr, 197, refillList(m_qsnr, QSNrChoices));
    add(m_geraetetyp, 191, refillList(m_geraetetyp, GeraetetypChoices));
    add(m_gegenpol, 190, refillList(m_gegenpol, GegenpolChoices));
    add(m_messmethode, 202, refillList(m_messmethode, MessmethodeChoices));
}

void CDialogBauleistungWeitereEinstellungen::Load() {
    // A modern delivered asphalt row brings its base-course row along.
    int ztvtId = m_work.ZTVT_ID;
    // `ztvtId` is replaced only when the stored asphalt row is found, its opening rule holds and
    // its `def_ZTVT_ID` is positive.
    CZTVA asphalt;
    if (m_db.Get(m_work.ZTV_Asphalt_ID, asphalt) && DefaultsTieZTVTAtOpening(asphalt) &&
        asphalt.def_ZTVT_ID > 0)
        ztvtId = asphalt.def_ZTVT_ID;

    m_ag->Fill(AuftraggeberChoices(m_db), m_work.Auftraggeber_ID);
    m_an->Fill(AuftragnehmerChoices(m_db), m_work.Auftragnehmer_ID);
    // No list here has an empty entry, so an unlisted stored ID leaves nothing chosen and accept
    // keeps the stored ID.
    FillChoices(m_ztva, ZTVAChoices(m_db), m_work.ZTV_Asphalt_ID, false);
    FillChoices(m_ztvt, ZTVTChoices(m_db), ztvtId, false);
    FillChoices(m_tpd, TPDChoices(m_db), m_work.TPD_ID, false);
    FillChoices(m_qsnr, QSNrChoices(m_db), m_work.QSNr_ID, false);
    FillChoices(m_geraetetyp, GeraetetypChoices(m_db), m_work.Geraetetyp_ID, false);
    FillChoices(m_gegenpol, GegenpolChoices(m_db), m_work.Gegenpol_ID, false);
    FillChoices(m_messmethode, MessmethodeChoices(m_db), m_work.Messmethode_ID, false);
    m_kostenstelle->setText(QString::fromStdString(m_work.Kostenstelle));
    const std::string* oz[] = {&m_work.OZ1, &m_work.OZ2, &m_work.OZ3, &m_work.OZ4, &m_work.OZ5};
    for (int i = 0; i < 5; ++i)
        m_oz[i]->setText(QString::fromStdString(*oz[i]));
    // Mix names for the record's layer IDs, in the `kItemNumbers` order.
    const std::string_view mixes[] = {
        DeckschichtName(m_work.Deckschicht_ID), BinderschichtName(m_work.Binderschicht_ID),
        TragschichtName(m_work.Tragschicht_ID), TragschichtName(m_work.Tragschicht2_ID),
        FundschichtCode(m_work.Fundschicht_ID)};
    // The labels are found by the object names given in BuildUi.
    for (int i = 0; i < 5; ++i)
        findChild<QLabel*>(QStringLiteral("c%1").arg(kItemNumbers[i].label))->setText(FromView(mixes[i]));
    m_lot->Set(m_work.BaulosTyp, m_work.GrossesBaulos, m_work.BaulosM2);
    m_options->Set(m_work.Flags);
    // Applies the WorkTiesZTVT rule after the opening selection, so a tied row may select its
    // `def_ZTVT_ID` again and disable the list and its button.
    OnAsphaltChosen();
}

void CDialogBauleistungWeitereEinstellungen::OnAsphaltChosen() {
    CZTVA asphalt;
    const int id = ChosenId(m_ztva, -1);
    // The empty or unchosen case (-1) skips the `Get` lookup and leaves ZTV T free.
    const bool tied = id >= 0 && m_db.Get(id, asphalt) && WorkTiesZTVT(asphalt);
    if (tied)
        Choose(m_ztvt, asphalt.def_ZTVT_ID);
    m_ztvt->setEnabled(!tied);
    // The "new entry" button follows its list, so no ZTV T row can be added while the list is
    // locked.
    m_newZtvt->setEnabled(!tied);
}

void CDialogBauleistungWeitereEinstellungen::accept() {
    // Shows the warning and focuses the offending field; the caller then returns, leaving the
    // dialog open and `m_work` unchanged.
    const auto refuse = [this](const std::string& message, QWidget* field) {
        m_db.Prompt().ShowMessage(message, MsgIcon::Warning);
        field->setFocus();
    };
    CBauleistung work = m_work;
    const TableDef& table = SchemaTable("Bauleistung");
    // Checks the UTF-8 text against the column size; a non-empty message means too long. The
    // member is written only when the text fits.
    const auto take = [&](QLineEdit* edit, const char* column, std::string& member) {
        const std::string text = edit->text().toStdString();
        if (const std::string message = TooLongMessage(text, table.Column(column)->size); !message.empty()) {
            refuse(message, edit);
            return false;
        }
        member = text;
        return true;
    };
    std::string* oz[] = {&work.OZ1, &work.OZ2, &work.OZ3, &work.OZ4, &work.OZ5};
    // The cost centre is checked first, then OZ1 to OZ5, then the area; the first failure stops
    // accept.
    if (!take(m_kostenstelle, "Kostenstelle", work.Kostenstelle))
        return;
    for (int i = 0; i < 5; ++i)
        if (!take(m_oz[i], kItemNumbers[i].column, *oz[i]))
            return;
    std::string message;
    if (!m_lot->Area(work.BaulosM2, message)) {
        refuse(message, m_lot->AreaEdit());
        return;
    }
    work.Auftraggeber_ID = static_cast<std::int16_t>(m_ag->Id(work.Auftraggeber_ID));
    work.Auftragnehmer_ID = static_cast<std::int16_t>(m_an->Id(work.Auftragnehmer_ID));
    work.ZTV_Asphalt_ID = static_cast<std::int16_t>(ChosenId(m_ztva, work.ZTV_Asphalt_ID));
    work.ZTVT_ID = static_cast<std::int16_t>(ChosenId(m_ztvt, work.ZTVT_ID));
    work.TPD_ID = static_cast<std::int16_t>(ChosenId(m_tpd, work.TPD_ID));
    work.QSNr_ID = static_cast<std::int16_t>(ChosenId(m_qsnr, work.QSNr_ID));
    work.Geraetetyp_ID = static_cast<std::int16_t>(ChosenId(m_geraetetyp, work.Geraetetyp_ID));
    work.Gegenpol_ID = static_cast<std::int16_t>(ChosenId(m_gegenpol, work.Gegenpol_ID));
    work.Messmethode_ID = static_cast<std::int16_t>(ChosenId(m_messmethode, work.Messmethode_ID));
    work.BaulosTyp = static_cast<std::int16_t>(m_lot->BaulosTyp());
    // Derived from the lot type and the area just parsed; no control holds it.
    work.GrossesBaulos = DeriveGrossesBaulos(work.BaulosTyp, work.BaulosM2);
    // Bit 16 (descending stationing) and any other bit belong to the construction-work dialog.
    work.Flags = (work.Flags & ~COptionChecks::kMask) | m_options->Bits();
    // Reached only after every check has passed.
    m_work = work;
    QDialog::accept();
}

// Copies the result into work only when the dialog was accepted; on cancel work is untouched.
bool EditFurtherSettings(CDb& db, CBauleistung& work, QWidget* parent) {
    CDialogBauleistungWeitereEinstellungen dialog(db, work, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    work = dialog.Result();
    return true;
}

std::function<bool(CBauleistung& work, QWidget* parent)> FurtherSettingsEditor(CDb& db) {
    // db is captured by reference, so it must outlive the returned function.
    return [&db](CBauleistung& work, QWidget* parent) { return EditFurtherSettings(db, work, parent); };
}

} // namespace veltrona
