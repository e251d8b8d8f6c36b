/*
 * Lets the user edit the database's stored defaults record. BuildUi lays out two columns of
 * controls, Load copies `m_db.Defaults()` into them, and accept writes them back into a fresh copy
 * of that record and stores it. The constructor connects the ZTV Asphalt and special-rule
 * drop-downs only after Load, so filling the lists fires neither slot; Load applies the ZTV T tie
 * and the special rule itself. Choosing a ZTV Asphalt entry may lock the ZTV T list to that
 * entry's default, and choosing `kSpecialLSA` disables the six radio buttons. Every widget has the
 * dialog or one of its group boxes as Qt parent.
 */
#include "ui/valuelists/defaults_dialog.h"

#include "core/db.h"
#include "edit/defaults_store.h"
#include "eval/regulation.h"
#include "ui/valuelists/setting_widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// Reparenting both buttons to the new group makes them one exclusive pair, because Qt's
// auto-exclusive radio buttons exclude only siblings with the same parent widget.
QGroupBox* RadioPair(const char* title, QRadioButton* first, QRadioButton* second, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* layout = new QVBoxLayout(group);
    first->setParent(group);
    second->setParent(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

// Same as RadioPair for two check boxes, side by side, with a trailing stretch that keeps them at
// the left edge.
QGroupBox* CheckPair(const char* title, QCheckBox* first, QCheckBox* second, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* layout = new QHBoxLayout(group);
    first->setParent(group);
    second->setParent(group);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    return group;
}

} // namespace

CDialogStandard::CDialogStandard(CDb& db, const QString& dbFolder, QWidget* parent)
    : QDialog(parent), m_db(db) {
    setObjectName("dlg143");
    setWindowTitle("Standardwerte vorgeben");
    BuildUi(dbFolder);
    Load();
    // Connected after Load, so the initial fill of `m_ztva` does not run OnAsphaltChosen, which
    // would apply the on-choice tie rule instead of the opening rule used in Load.
    connect(m_ztva, &QComboBox::currentIndexChanged, this, &CDialogStandard::OnAsphaltChosen);
    connect(m_special, &QComboBox::currentIndexChanged, this, &CDialogStandard::OnSpecialRuleChosen);
}

void CDialogStandard::BuildUi(const QString& dbFolder) {
    auto* left = new QVBoxLayout;
    // The three numbers become the object names of the party's combo and its two read-only lines.
    m_ag = new CPartyChoice("Auftraggeber", 1041, 1175, 1178, this);
    m_an = new CPartyChoice("Auftragnehmer", 1040, 1176, 1177, this);
    left->addWidget(m_ag);
    left->addWidget(m_an);

    // The group holds the three regulation combos; they are kept as members so Load, accept and
    // the tie logic can reach them.
    const SRegulationLists regulations = MakeRegulationLists(this);
    m_ztva = regulations.ztva;
    m_ztvt = regulations.ztvt;
    m_tpd = regulations.tpd;
    left->addWidget(regulations.group);

    auto* lists = new QFormLayout;
    m_qsnr = MakeChoiceCombo(1060, this);
    m_waehrung = MakeChoiceCombo(1147, this);
    m_ort = MakeChoiceCombo(1047, this);
    m_geraetetyp = MakeChoiceCombo(1004, this);
    m_messmethode = MakeChoiceCombo(1222, this);
    lists->addRow("QS-Nr.:", m_qsnr);
    lists->addRow(QString::fromUtf8("Währung:"), m_waehrung);
    lists->addRow("Ortsbezeichnung:", m_ort);
    lists->addRow(QString::fromUtf8("Gerätetyp:"), m_geraetetyp);
    lists->addRow("Messmethode:", m_messmethode);
    left->addLayout(lists);
    left->addStretch();

    auto* right = new QVBoxLayout;
    m_oneLayer = MakeRadio("mit der direkt darüber liegenden Schicht", 1171, this);
    m_allLayers = MakeRadio("mit allen darüber liegenden Schichten", 1172, this);
    // The radios are made with the dialog as parent and moved into their own group box here, so
    // each of the three pairs excludes only within itself.
    right->addWidget(RadioPair("Ausgleich", m_oneLayer, m_allLayers, this));
    m_areaTyped = MakeRadio("eingeben", 1173, this);
    m_areaComputed = MakeRadio("berechnen", 1174, this);
    right->addWidget(RadioPair("Teilfläche", m_areaTyped, m_areaComputed, this));
    m_lot = new CLotSizeGroup(this);
    right->addWidget(m_lot);
    m_priceRatio = MakeRadio("(Abr.Dicke / Solldicke) * summierter AEP", 1202, this);
    m_priceSum = MakeRadio("summierte EP der Einzelschichten", 1203, this);
    right->addWidget(RadioPair("Einheitspreis der Schichtpakete", m_priceRatio, m_priceSum, this));
    auto* without = new QHBoxLayout;
    m_auswAG = MakeCheck("AG", 1225, this);
    m_auswAN = MakeCheck("AN", 1226, this);
    m_aufmKopf = MakeCheck("Kopf", 1223, this);
    m_aufmAGAN = MakeCheck("AG/AN", 1224, this);
    without->addWidget(CheckPair("Auswertung ohne", m_auswAG, m_auswAN, this));
    without->addWidget(CheckPair("Aufmaßblatt ohne", m_aufmKopf, m_aufmAGAN, this));
    right->addLayout(without);
    auto* special = new QFormLayout;
    // Filled once here with `kSpecialRuleCount` entries, each carrying its rule number as item
    // data. Load only selects among them with findData and never refills the list.
    m_special = MakeChoiceCombo(1152, this);
    for (int rule = 0; rule < kSpecialRuleCount; ++rule)
        m_special->addItem(QString::fromUtf8(std::string(SpecialRuleDialogText(rule)).c_str()), rule);
    special->addRow("Sonderauswertung:", m_special);
    right->addLayout(special);
    m_options = new COptionChecks(this);
    right->addWidget(m_options);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Shown for information only; accept does not read it.
    auto* folder = new QLineEdit(dbFolder, this);
    folder->setObjectName("c1254");
    folder->setReadOnly(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Datenbankverzeichnis:", this));
    bottom->addWidget(folder, 1);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("c1");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Abbrechen", this);
    cancel->setObjectName("c2");
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    // `accept` is the override below, so OK validates and stores before the dialog closes.
    connect(ok, &QPushButton::clicked, this, &CDialogStandard::accept);
    connect(cancel, &QPushButton::clicked, this, &CDialogStandard::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
}

// Only the three regulation lists get an empty entry (-1) for "none". In the other lists an ID
// that is not listed leaves nothing chosen, and accept then keeps the stored ID through ChosenId's
// fallback.
void CDialogStandard::Load() {
    const CStandard& d = m_db.Defaults();
    m_ag->Fill(AuftraggeberChoices(m_db), d.AG_ID);
    m_an->Fill(AuftragnehmerChoices(m_db), d.AN_ID);
    FillChoices(m_ztva, ZTVAChoices(m_db), d.ZTVA_ID, true);
    FillChoices(m_ztvt, ZTVTChoices(m_db), d.ZTVT_ID, true);
    FillChoices(m_tpd, TPDChoices(m_db), d.TPD_ID, true);
    FillChoices(m_qsnr, QSNrChoices(m_db), d.QSNr_ID, false);
    FillChoices(m_waehrung, WaehrungChoices(m_db), d.Waehrungs_ID, false);
    FillChoices(m_ort, OrtChoices(m_db), d.OrtAuswertung_ID, false);
    FillChoices(m_geraetetyp, GeraetetypChoices(m_db), d.Geraetetyp_ID, false);
    FillChoices(m_messmethode, MessmethodeChoices(m_db), d.Messmethode_ID, false);
    (d.Ausgleich_nur1Schicht ? m_oneLayer : m_allLayers)->setChecked(true);
    (d.Teilflaeche_berechnen ? m_areaComputed : m_areaTyped)->setChecked(true);
    (d.EP_berechnen ? m_priceRatio : m_priceSum)->setChecked(true);
    // Set picks the radio through BaulosRadio and always writes the area text. The field stays
    // disabled unless "ca." ends up checked.
    m_lot->Set(d.BaulosTyp, d.Grosses_Baulos, d.BaulosM2);
    m_auswAG->setChecked(d.Ausw_AG);
    m_auswAN->setChecked(d.Ausw_AN);
    m_aufmKopf->setChecked(d.Aufm_AG);
    m_aufmAGAN->setChecked(d.Aufm_AN);
    // A stored rule that is not among the entries makes findData return -1, so nothing is chosen.
    // currentData() is then invalid, its toInt() gives 0, and accept would store that 0.
    m_special->setCurrentIndex(m_special->findData(static_cast<int>(d.SpAuswertung)));
    m_options->Set(d.Flags);
    // Called by hand because the `m_special` signal is connected only after Load.
    OnSpecialRuleChosen();

    // The opening tie needs a stored ZTV Asphalt ID of at least 0, a row found by `Get` and
    // DefaultsTieZTVTAtOpening. ZTV T is then locked to the row's `def_ZTVT_ID`, or, when that is
    // 0 or less, to the entry already chosen from `d.ZTVT_ID`. Example: `def_ZTVT_ID` 0 with
    // stored `ZTVT_ID` 5 keeps 5 and disables the list. Without a tie the list stays enabled.
    CZTVA asphalt;
    if (d.ZTVA_ID >= 0 && m_db.Get(d.ZTVA_ID, asphalt) && DefaultsTieZTVTAtOpening(asphalt))
        TieZTVT(true, asphalt.def_ZTVT_ID > 0 ? asphalt.def_ZTVT_ID : ChosenId(m_ztvt, -1));
}

// With tied, the ID is selected and the list disabled. An unlisted ID leaves nothing chosen, and
// -1 picks the empty first entry. Untying only re-enables the list and leaves its selection as it
// is.
void CDialogStandard::TieZTVT(bool tied, int ztvtId) {
    if (tied)
        Choose(m_ztvt, ztvtId);
    m_ztvt->setEnabled(!tied);
}

// The empty entry gives -1, so the `Get` lookup is skipped and ZTV T is untied. Unlike Load,
// `def_ZTVT_ID` is passed as it is, with no fallback to the current ZTV T.
void CDialogStandard::OnAsphaltChosen() {
    CZTVA asphalt;
    const int id = ChosenId(m_ztva, -1);
    const bool tied = id >= 0 && m_db.Get(id, asphalt) && DefaultsTieZTVTOnChoice(asphalt);
    TieZTVT(tied, tied ? asphalt.def_ZTVT_ID : -1);
}

void CDialogStandard::OnSpecialRuleChosen() {
    // Sachsen-Anhalt prescribes compensation, partial areas and unit prices itself.
    const bool own = m_special->currentData().toInt() != kSpecialLSA;
    // Only the enabled state changes; the checked states remain and accept still stores them.
    for (QRadioButton* radio :
         {m_oneLayer, m_allLayers, m_areaTyped, m_areaComputed, m_priceRatio, m_priceSum})
        radio->setEnabled(own);
}

// On a bad area a warning appears, focus moves to the area field and the dialog stays open with
// nothing stored.
void CDialogStandard::accept() {
    CStandard d = m_db.Defaults(); // Gegenpol_ID, OrtAufmassblatt_ID and DeckSchicht48 stay
    std::string message;
    if (!m_lot->Area(d.BaulosM2, message)) {
        m_db.Prompt().ShowMessage(message, MsgIcon::Warning);
        m_lot->AreaEdit()->setFocus();
        return;
    }
    // Each ID falls back to the stored value when its list has nothing chosen, and is narrowed to
    // the record field's integer type.
    d.AG_ID = static_cast<std::int16_t>(m_ag->Id(d.AG_ID));
    d.AN_ID = static_cast<std::int16_t>(m_an->Id(d.AN_ID));
    d.ZTVA_ID = static_cast<std::int16_t>(ChosenId(m_ztva, d.ZTVA_ID));
    d.ZTVT_ID = static_cast<std::int16_t>(ChosenId(m_ztvt, d.ZTVT_ID));
    d.TPD_ID = static_cast<std::int16_t>(ChosenId(m_tpd, d.TPD_ID));
    d.QSNr_ID = static_cast<std::int16_t>(ChosenId(m_qsnr, d.QSNr_ID));
    d.Waehrungs_ID = static_cast<std::uint8_t>(ChosenId(m_waehrung, d.Waehrungs_ID));
    d.OrtAuswertung_ID = static_cast<std::int16_t>(ChosenId(m_ort, d.OrtAuswertung_ID));
    d.Geraetetyp_ID = static_cast<std::int16_t>(ChosenId(m_geraetetyp, d.Geraetetyp_ID));
    d.Messmethode_ID = static_cast<std::int16_t>(ChosenId(m_messmethode, d.Messmethode_ID));
    d.Ausgleich_nur1Schicht = m_oneLayer->isChecked();
    d.Teilflaeche_berechnen = m_areaComputed->isChecked();
    d.EP_berechnen = m_priceRatio->isChecked();
    d.BaulosTyp = static_cast<std::int16_t>(m_lot->BaulosTyp());
    // No control holds this flag; it is derived from the lot type and the area just parsed.
    d.Grosses_Baulos = DeriveGrossesBaulos(d.BaulosTyp, d.BaulosM2);
    d.Ausw_AG = m_auswAG->isChecked();
    d.Ausw_AN = m_auswAN->isChecked();
    d.Aufm_AG = m_aufmKopf->isChecked();
    d.Aufm_AN = m_aufmAGAN->isChecked();
    d.SpAuswertung = m_special->currentData().toInt();
    // Bits() yields only the four option bits, so any other bit of the stored Flags is dropped.
    d.Flags = m_options->Bits(); // the defaults carry no other bits

    // If ShowFailure reports false, accept returns early and the dialog stays open.
    if (!ShowFailure(m_db.Prompt(), StoreDefaults(m_db, d)))
        return;
    QDialog::accept();
}

} // namespace veltrona
