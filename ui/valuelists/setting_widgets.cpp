/*
 * Builds the controls that both settings dialogs share. Each control gets the object name "c" plus
 * its number, and the dialogs find controls by these names. Combo entries carry record IDs as item
 * data; FillChoices, Choose and ChosenId translate between IDs and the selection with findData and
 * currentData. CPartyChoice keeps its entries so it can show the two other lines of the chosen one
 * whenever the selection changes. CLotSizeGroup and COptionChecks convert between record fields
 * and button states.
 */
#include "ui/valuelists/setting_widgets.h"

#include "edit/value_list_rules.h"
#include "eval/regulation.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

QString Name(int control) {
    return QStringLiteral("c%1").arg(control);
}

QLineEdit* ReadOnlyLine(int control, QWidget* parent) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(Name(control));
    line->setReadOnly(true);
    return line;
}

} // namespace

QComboBox* MakeChoiceCombo(int control, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(Name(control));
    // The width follows a minimum of 18 characters, so long entries do not widen the dialog.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(18);
    return combo;
}

SRegulationLists MakeRegulationLists(QWidget* parent) {
    auto* group = new QGroupBox("Vorschriften", parent);
    auto* layout = new QFormLayout(group);
    const SRegulationLists lists{group, MakeChoiceCombo(1042, group), MakeChoiceCombo(1043, group),
                                 MakeChoiceCombo(1044, group)};
    for (QComboBox* combo : {lists.ztva, lists.ztvt, lists.tpd})
        combo->setMinimumContentsLength(40); // names with their editions are long
    layout->addRow("Auswertung:", lists.ztva);
    // An empty caption places ZTV T directly under ZTV Asphalt.
    layout->addRow("", lists.ztvt);
    layout->addRow(QString::fromUtf8("Aufmaßblatt:"), lists.tpd);
    return lists;
}

void FillChoices(QComboBox* combo, const std::vector<SChoice>& choices, int currentId, bool emptyChoice) {
    // clear() and the first addItem change the current index, so slots connected to
    // currentIndexChanged run during the fill; Choose sets the final index last.
    combo->clear();
    if (emptyChoice)
        combo->addItem(QString(), -1);
    for (const SChoice& choice : choices)
        combo->addItem(QString::fromStdString(choice.text), choice.id);
    // An ID that is not listed makes findData return -1, so nothing is chosen. With emptyChoice,
    // currentId -1 selects the empty entry.
    Choose(combo, currentId);
}

void Choose(QComboBox* combo, int id) {
    combo->setCurrentIndex(combo->findData(id));
}

int ChosenId(const QComboBox* combo, int fallback) {
    // The empty entry yields its data -1; fallback is returned only when no entry is chosen at
    // all.
    return combo->currentIndex() < 0 ? fallback : combo->currentData().toInt();
}

QRadioButton* MakeRadio(const char* text, int control, QWidget* parent) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    radio->setObjectName(Name(control));
    return radio;
}

QCheckBox* MakeCheck(const char* text, int control, QWidget* parent) {
    auto* check = new QCheckBox(QString::fromUtf8(text), parent);
    check->setObjectName(Name(control));
    return check;
}

CPartyChoice::CPartyChoice(const char* title, int comboControl, int line2Control, int line3Control,
                           QWidget* parent)
    : QGroupBox(QString::fromUtf8(title), parent), m_combo(MakeChoiceCombo(comboControl, this)),
      m_line2(ReadOnlyLine(line2Control, this)), m_line3(ReadOnlyLine(line3Control, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_combo);
    layout->addWidget(m_line2);
    layout->addWidget(m_line3);
    // Keeps the two lines in step with every selection change, including changes made by
    // FillChoices.
    connect(m_combo, &QComboBox::currentIndexChanged, this, &CPartyChoice::ShowLines);
}

void CPartyChoice::Fill(const std::vector<SPartyChoice>& choices, int currentId) {
    // Stored before the fill, so ShowLines, which the index changes during FillChoices trigger,
    // looks up the new entries.
    m_choices = choices;
    std::vector<SChoice> firstLines;
    for (const SPartyChoice& choice : choices)
        firstLines.push_back({choice.id, choice.line1});
    FillChoices(m_combo, firstLines, currentId, false);
    // Runs once more so the lines match the final selection.
    ShowLines();
}

void CPartyChoice::ShowLines() {
    const int id = ChosenId(m_combo, -1);
    // Cleared first, so no selection or an unlisted ID leaves both lines empty. With duplicate IDs
    // the last match wins.
    m_line2->clear();
    m_line3->clear();
    for (const SPartyChoice& choice : m_choices)
        if (choice.id == id) {
            m_line2->setText(QString::fromStdString(choice.line2));
            m_line3->setText(QString::fromStdString(choice.line3));
        }
}

CLotSizeGroup::CLotSizeGroup(QWidget* parent)
    : QGroupBox(QString::fromUtf8("Baulos"), parent), m_small(MakeRadio("bis 6.000 m²", 1045, this)),
      m_large(MakeRadio("über 6.000 m²", 1046, this)), m_about(MakeRadio("ca.", 1053, this)),
      m_area(new QLineEdit(this)) {
    m_area->setObjectName(Name(1253));
    m_area->setMaximumWidth(100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_small);
    layout->addWidget(m_large);
    auto* about = new QHBoxLayout;
    about->addWidget(m_about);
    about->addWidget(m_area);
    about->addWidget(new QLabel(QString::fromUtf8("m²"), this));
    about->addStretch();
    layout->addLayout(about);
    // The area only counts while "ca." is chosen.
    connect(m_about, &QRadioButton::toggled, m_area, &QLineEdit::setEnabled);
    // Starts disabled because no radio is checked yet; checking "ca." later enables the field
    // through the connection above.
    m_area->setEnabled(false);
}

void CLotSizeGroup::Set(int baulosTyp, bool grossesBaulos, float baulosM2) {
    // Values of BaulosRadio other than approximate or large fall back to the small lot.
    switch (BaulosRadio(baulosTyp, grossesBaulos)) {
    case kBaulosApprox:
        m_about->setChecked(true);
        break;
    case kBaulosLarge:
        m_large->setChecked(true);
        break;
    default:
        m_small->setChecked(true);
        break;
    }
    // The area text is written even when "ca." is not chosen.
    m_area->setText(QString::fromStdString(BaulosM2Text(baulosM2)));
}

int CLotSizeGroup::BaulosTyp() const {
    // Checked before the large lot; when no radio is checked, the result is the small lot.
    if (m_about->isChecked())
        return kBaulosApprox;
    return m_large->isChecked() ? kBaulosLarge : kBaulosSmall;
}

bool CLotSizeGroup::Area(float& baulosM2, std::string& message) const {
    // Parses the text whether or not "ca." is chosen, so bad text in the disabled field still
    // blocks OK in both dialogs.
    return ParseNonNegativeNumber(m_area->text().toStdString(), kAreaMax, baulosM2, message);
}

COptionChecks::COptionChecks(QWidget* parent) : QGroupBox(QString::fromUtf8("Optionen"), parent) {
    auto* layout = new QVBoxLayout(this);
    // The position in this list sets the bit: index i is bit `1 << i`, so 1207 to 1210 map to 1,
    // 2, 4 and 8.
    const std::pair<const char*, int> checks[] = {
        {"Kommunale Straßen mit Randbefestigungen über 1.000 m²", 1207},
        {"Asphaltdeckschichten mit mehr als 50 kg/m²", 1208},
        {"Asphaltdeckschichten bis zu 50 kg/m²", 1209},
        {"Zweistufiger Aufbau, 1. Baustufe", 1210},
    };
    for (const auto& [text, control] : checks) {
        m_checks.push_back(MakeCheck(text, control, this));
        layout->addWidget(m_checks.back());
    }
}

void COptionChecks::Set(int flags) {
    // Example: flags 5 checks the first and third boxes. Bits above the four boxes are ignored.
    for (size_t i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setChecked((flags & (1 << i)) != 0);
}

int COptionChecks::Bits() const {
    // Example: the first and fourth boxes checked give `1 | 8` = 9.
    int bits = 0;
    for (size_t i = 0; i < m_checks.size(); ++i)
        if (m_checks[i]->isChecked())
            bits |= 1 << i;
    return bits;
}

} // namespace veltrona
