/*
 * Shows every figure of the deduction on the wizard's last page as a grid of read-only fields, one
 * row per result kind and one column per layer, with the currency beside each row and a total
 * below. Load sets the package-rule radios and enables the fields by the work's layers. Compute
 * then runs CAbzug on the shared settings and on the database areas overlaid with those typed on
 * the earlier page, and fills every field. Switching the rule recomputes at once and writes the
 * choice into the shared settings.
 */
#include "ui/evaluation/dialog_abzug4.h"

#include "core/db.h"
#include "eval/auswertung.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/evaluation/dialog_abzug3.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// Row indexes in the order of kRows, of m_fields and of the text array in Compute.
enum ResultRow { kRowAEP, kRowEP, kRowEinzel, kRowMittel, kRowMax };

struct SResultRow {
    const char* label;
    int currencyId;
    // Control ids in the page's column order TS1, TS2, BS, DS, Decke, Decke + TS; 0 for none.
    int ids[6];
};
// The row order must match the text array in Compute: AEP, EP, single values, mean, maximum; the
// maximum row has no TS2 field.
constexpr SResultRow kRows[] = {
    {"Angebots-EP (AEP)", 1191, {1183, 1204, 1188, 1190, 1195, 1196}},
    {"Abrechnungs-EP (EP)", 1192, {1197, 1205, 1198, 1199, 1200, 1201}},
    {"1. Abzug Einzelwerte", 1193, {1173, 1206, 1174, 1175, 1176, 1177}},
    {"2. Abzug Mittelwert", 1194, {1178, 1209, 1179, 1180, 1181, 1182}},
    {"3. Maximum (1. oder 2.)", 1207, {1184, 0, 1185, 1186, 1187, 1189}},
};
constexpr int kTotalCurrencyId = 1208;

} // namespace

CDialogAbzug4::CDialogAbzug4(QWidget* parent)
    : CAbzugSeite(parent),
      m_ratio(new QRadioButton(QString::fromUtf8("(Abr.Dicke / Solldicke) * summierter AEP"), this)),
      m_sum(new QRadioButton(QString::fromUtf8("summierte EP der Einzelschichten"), this)),
      m_total(MakeReadOnlyEdit(1156, this)) {
    setObjectName("dlg200");
    m_ratio->setObjectName("c1202");
    m_sum->setObjectName("c1203");
    auto* rule = new QGroupBox(QString::fromUtf8("Berechnung des EP für Schichtenpakete"), this);
    auto* ruleLayout = new QVBoxLayout(rule);
    ruleLayout->addWidget(m_ratio);
    ruleLayout->addWidget(m_sum);
    // The group makes the two radios exclusive, so any switch toggles m_ratio and the single
    // connection at the end covers both.
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_ratio);
    radios->addButton(m_sum);

    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < kEinzelSchichten.size(); ++i) {
        auto* heading = new QLabel(Q(std::string{AbzugName(kEinzelSchichten[i])}), this);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, static_cast<int>(i) + 1);
    }
    const auto addCurrency = [&](int id, int row) {
        auto* label = new QLabel(this);
        label->setObjectName(ControlName(id));
        // Column 7 follows the six layer columns.
        grid->addWidget(label, row, 7);
        m_currency.push_back(label);
    };
    for (int r = 0; r < static_cast<int>(std::size(kRows)); ++r) {
        grid->addWidget(new QLabel(QString::fromUtf8(kRows[r].label), this), r + 1, 0);
        for (std::size_t i = 0; i < kEinzelSchichten.size(); ++i) {
            if (kRows[r].ids[i] == 0)
                continue;
            QLineEdit* field = MakeReadOnlyEdit(kRows[r].ids[i], this);
            field->setAlignment(Qt::AlignRight);
            // Wide enough for a seven-digit amount with two decimals.
            field->setMinimumWidth(field->fontMetrics().horizontalAdvance("0000000.00") + 12);
            m_fields[static_cast<std::size_t>(r)][kEinzelSchichten[i]] = field;
            grid->addWidget(field, r + 1, static_cast<int>(i) + 1);
        }
        addCurrency(kRows[r].currencyId, r + 1);
    }
    const int totalRow = static_cast<int>(std::size(kRows)) + 1;
    grid->addWidget(new QLabel(QString::fromUtf8("4. Summe (aus 3.)"), this), totalRow, 0);
    m_total->setAlignment(Qt::AlignRight);
    // ColumnOf counts table columns after Station and LfdNr, so subtracting 1 gives this grid's
    // layer column: DS is 5 - 1 = 4, the DS column here.
    grid->addWidget(m_total, totalRow, CDialogAbzug3::ColumnOf(AbzugSchicht::DS) - 1);
    addCurrency(kTotalCurrencyId, totalRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QString::fromUtf8("Die Berechnung führte\nzu folgenden Ergebnissen:"), this));
    layout->addWidget(rule);
    layout->addLayout(grid);
    layout->addStretch(1);
    connect(m_ratio, &QRadioButton::toggled, this, &CDialogAbzug4::Compute);
}

QString CDialogAbzug4::Title() const {
    return QString::fromUtf8("Abzugsberechnung - Ergebnis");
}

void CDialogAbzug4::Load(SAbzugDaten& daten) {
    // setChecked below fires toggled; with m_daten null Compute returns at once, so it runs only
    // once, after all controls are set.
    m_daten = nullptr; // no computing while the radios are set
    m_ratio->setChecked(daten.settings.EP_berechnen);
    m_sum->setChecked(!daten.settings.EP_berechnen);
    const QString currency = Q(daten.db.GetWaehrungText(daten.settings.Waehrungs_ID));
    for (QLabel* label : m_currency)
        label->setText(currency);
    const CBauleistung& work = daten.evaluation.Bauleistung();
    // Fields exist only where kRows has a nonzero id; the null slots are skipped.
    for (auto& row : m_fields)
        for (AbzugSchicht s : kAll<AbzugSchicht>)
            if (row[s] != nullptr)
                EnableForLayer(row[s], work, s);
    m_daten = &daten;
    Compute();
}

void CDialogAbzug4::Compute() {
    if (m_daten == nullptr)
        return;
    SAbzugDaten& daten = *m_daten;
    // The rule goes into the shared settings on every switch, before Take.
    daten.settings.EP_berechnen = m_ratio->isChecked();
    const CAuswertung& evaluation = daten.evaluation;
    m_abzug.Compute(
        evaluation, daten.settings,
        FlaechenMitEingaben(FlaechenAusDb(daten.db, evaluation.Bauleistung().Bauleistung_ID), daten.areas));
    // Indexed like m_fields, so grid row r shows texts[r].
    const AbzugArray<std::string>* texts[] = {&m_abzug.m_AEP, &m_abzug.m_EP, &m_abzug.m_Einzel,
                                              &m_abzug.m_Mittel, &m_abzug.m_Max};
    for (std::size_t r = 0; r < m_fields.size(); ++r)
        for (AbzugSchicht s : kAll<AbzugSchicht>)
            if (QLineEdit* field = m_fields[r][s])
                field->setText(Q((*texts[r])[s]));
    m_total->setText(Q(m_abzug.m_Gesamt));
}

bool CDialogAbzug4::Take(SAbzugDaten& daten) {
    // Always passes, because the figures on this page are only shown.
    daten.settings.EP_berechnen = m_ratio->isChecked();
    return true;
}

} // namespace veltrona
