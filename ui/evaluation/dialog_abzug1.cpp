/*
 * First page of the deduction wizard: edits for the offered unit prices of the four layers and a
 * currency choice. Load fills the edits from the settings in SAbzugDaten, enables each one for the
 * work through EnableForLayer, and fills the currency list. Take reads all four prices into a copy
 * of the settings and writes the copy back only when every price is read. The heading of the price
 * column follows the chosen currency through ShowCurrency.
 */
#include "ui/evaluation/dialog_abzug1.h"

#include "core/db.h"
#include "eval/auswertung.h"
#include "eval/number_input.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/valuelists/setting_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace veltrona {

CDialogAbzug1::CDialogAbzug1(QWidget* parent)
    : CAbzugSeite(parent), m_ts1(MakeAmountEdit(1149, this)), m_ts2(MakeAmountEdit(1152, this)),
      m_bs(MakeAmountEdit(1150, this)), m_ds(MakeAmountEdit(1151, this)),
      m_currency(MakeChoiceCombo(1147, this)), m_priceLabel(new QLabel(this)) {
    // Gives the object name "dlg150".
    setObjectName("dlg150");
    auto* intro = new QLabel(
        QString::fromUtf8("Geben Sie bitte die Angebots-Einheitspreise der einzelnen Schichten ein."), this);
    intro->setWordWrap(true);

    auto* grid = new QGridLayout;
    // Row 0 of the price column holds the heading with the currency, above the price edits.
    grid->addWidget(m_priceLabel, 0, 1);
    // The four layers take rows 1 to 4 in this order; the currency choice then takes row 5.
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Tragschicht 1", m_ts1}, {"Tragschicht 2", m_ts2}, {"Binderschicht", m_bs}, {"Deckschicht", m_ds}};
    int row = 1;
    for (const auto& [text, edit] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(text), this), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    grid->addWidget(new QLabel(QString::fromUtf8("Währung:"), this), row, 0);
    grid->addWidget(m_currency, row, 1);
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addStretch(1);
    SetTabChain({m_ts1, m_ts2, m_bs, m_ds, m_currency});
    // Load also calls ShowCurrency directly, so the heading is right even when filling the list
    // leaves the index unchanged.
    connect(m_currency, &QComboBox::currentIndexChanged, this, &CDialogAbzug1::ShowCurrency);
}

QString CDialogAbzug1::Title() const {
    return QString::fromUtf8("Abzugsberechnung - Einheitspreise");
}

void CDialogAbzug1::ShowCurrency() {
    // For a currency shown as "EUR" the heading reads "Einheitspreis [EUR]".
    m_priceLabel->setText(QString::fromUtf8("Einheitspreis [") + m_currency->currentText() + "]");
}

void CDialogAbzug1::Load(SAbzugDaten& daten) {
    const CAbzugsberechnung& s = daten.settings;
    const CBauleistung& work = daten.evaluation.Bauleistung();
    m_ts1->setText(AmountText(s.AEP_TS));
    m_ts2->setText(AmountText(s.AEP_TS2));
    m_bs->setText(AmountText(s.AEP_BS));
    m_ds->setText(AmountText(s.AEP_DS));
    EnableForLayer(m_ts1, work, AbzugSchicht::TS1);
    EnableForLayer(m_ts2, work, AbzugSchicht::TS2);
    EnableForLayer(m_bs, work, AbzugSchicht::BS);
    EnableForLayer(m_ds, work, AbzugSchicht::DS);
    FillChoices(m_currency, WaehrungChoices(daten.db), s.Waehrungs_ID, false);
    ShowCurrency();
}

bool CDialogAbzug1::Take(SAbzugDaten& daten) {
    CAbzugsberechnung s = daten.settings;
    // Reading stops at the first price that fails, each bounded by kMaxPriceHundredths; then false
    // is returned and daten.settings keeps all its old values, even the prices read before.
    if (!ReadAmount(m_ts1, kMaxPriceHundredths, daten.db, s.AEP_TS) ||
        !ReadAmount(m_ts2, kMaxPriceHundredths, daten.db, s.AEP_TS2) ||
        !ReadAmount(m_bs, kMaxPriceHundredths, daten.db, s.AEP_BS) ||
        !ReadAmount(m_ds, kMaxPriceHundredths, daten.db, s.AEP_DS))
        return false;
    // ChosenId gets the current id as fallback; the result is narrowed to the field's 8-bit type.
    s.Waehrungs_ID = static_cast<std::uint8_t>(ChosenId(m_currency, s.Waehrungs_ID));
    daten.settings = s;
    return true;
}

} // namespace veltrona
