/*
 * Edits one object of a construction work on a private copy. The constructor copies the given
 * object, or keeps a default one, and fills the fields. It then hands the two station edits and
 * the scheme edit to a CFieldFocus, which runs a rewrite or a check when focus leaves them. The
 * yes/no buttons empty the scheme or bring back the work's scheme. On OK, CheckObjectInput fills a
 * scratch copy, and only a passing check makes that copy m_object, which Object() returns.
 */
#include "ui/dialogs/dialog_bauleistung_objekt.h"

#include "core/prompt.h"
#include "edit/object_rules.h"
#include "edit/scheme_entries.h"
#include "edit/station_fields.h"
#include "eval/konvert.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/dialogs/field_focus.h"
#include "ui/dialogs/text_limit.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

constexpr int kDialogId = 141;
constexpr int kName = 1158;
constexpr int kScheme = 1159;
constexpr int kStart = 1204;
constexpr int kEnd = 1205;
constexpr int kYes = 1212;
constexpr int kNo = 1213;

// Profile-number notation shows the station truncated to a whole number, so 12.9 is shown as "12";
// every other notation goes through FormatStation with 3 decimals.
QString StationShown(float value, int notation) {
    return Q(notation == kProfileNumber ? CKonvert::Int(CKonvert::TruncToInt(value))
                                        : CKonvert::FormatStation(value, notation, 3));
}

} // namespace

CDialogBauleistungObjekt::CDialogBauleistungObjekt(IPrompt& prompt, const QString& caption,
                                                   const CBLObjekt* object, int notation,
                                                   const std::string& workScheme, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_notation(notation), m_workScheme(workScheme) {
    setObjectName(QString("dlg%1").arg(kDialogId));
    setWindowTitle(caption);
    // Without an object, m_object stays default-constructed, and only the scheme field is
    // prefilled from the work.
    if (object)
        m_object = *object;
    BuildLayout();
    if (object) {
        m_name->setText(Q(m_object.Name));
        m_scheme->setText(Q(m_object.LZA));
        m_start->setText(StationShown(m_object.Station_Anfang, notation));
        m_end->setText(StationShown(m_object.Station_Ende, notation));
        (m_object.Messwerte_erfassen ? m_yes : m_no)->setChecked(true);
    } else {
        // A new object starts with the work's scheme and with neither measured button checked, so
        // MeasuredChoice gives -1 until the user picks one.
        m_scheme->setText(Q(workScheme));
    }
    m_focus = new CFieldFocus(this);
    // Leaving a station edit rewrites its text into the form of the work's notation; the handler
    // always returns true, so leaving is never refused.
    for (QLineEdit* station : {m_start, m_end})
        m_focus->Watch(station, [this](QLineEdit* edit, const QString&) { return OnStationLeft(edit); });
    // The scheme check also gets the text the field held before editing, so CheckObjectScheme can
    // compare the old and the new scheme.
    m_focus->Watch(m_scheme, [this](QLineEdit*, const QString& previous) { return OnSchemeLeft(previous); });
}

void CDialogBauleistungObjekt::BuildLayout() {
    m_name = MakeEdit(kName, this);
    m_scheme = MakeEdit(kScheme, this);
    // The station edits are limited to 40 characters, while name and scheme keep MakeEdit's
    // default limit.
    m_start = MakeEdit(kStart, this, 40);
    m_end = MakeEdit(kEnd, this, 40);
    auto* measuredGroup = new QGroupBox("Messwerte erfassen", this);
    m_yes = new QRadioButton("ja", measuredGroup);
    m_yes->setObjectName(ControlName(kYes));
    m_no = new QRadioButton("nein", measuredGroup);
    m_no->setObjectName(ControlName(kNo));
    // The button ids carry the choice: 1 for yes and 0 for no. checkedId gives -1 while neither is
    // checked, and MeasuredChoice and the checks rely on this coding.
    m_measured = new QButtonGroup(this);
    m_measured->addButton(m_yes, 1);
    m_measured->addButton(m_no, 0);
    auto* measuredLayout = new QHBoxLayout(measuredGroup);
    measuredLayout->addWidget(m_yes);
    measuredLayout->addWidget(m_no);
    measuredLayout->addStretch(1);

    auto* stationGroup = new QGroupBox("Station", this);
    auto* stationGrid = new QGridLayout(stationGroup);
    // Profile numbers have no unit, so both unit labels stay empty in that notation.
    const char* unit = m_notation == kProfileNumber ? "" : "[km]";
    stationGrid->addWidget(MakeLabel("Anfang:", stationGroup), 0, 0);
    stationGrid->addWidget(m_start, 0, 1);
    stationGrid->addWidget(MakeLabel(unit, stationGroup), 0, 2);
    stationGrid->addWidget(MakeLabel("Ende:", stationGroup), 1, 0);
    stationGrid->addWidget(m_end, 1, 1);
    stationGrid->addWidget(MakeLabel(unit, stationGroup), 1, 2);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("Name des Objekts:", this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(MakeLabel("Schema \"Lage zur Achse\":", this), 1, 0);
    grid->addWidget(m_scheme, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(stationGroup);
    middle->addWidget(measuredGroup);
    QDialogButtonBox* buttons = MakeOkCancel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    setMinimumWidth(440);

    SetTabChain({m_name, m_scheme, m_start, m_end, m_yes, m_no, buttons});
    // Only clicked is connected, and setChecked does not emit it, so checking a button in the
    // constructor leaves the loaded scheme untouched.
    connect(m_yes, &QRadioButton::clicked, this, [this] { OnMeasured(true); });
    connect(m_no, &QRadioButton::clicked, this, [this] { OnMeasured(false); });
}

int CDialogBauleistungObjekt::MeasuredChoice() const {
    return m_measured->checkedId();
}

// Choosing no empties the scheme. Choosing yes restores the work's scheme only into an empty
// field, so a scheme typed earlier survives.
void CDialogBauleistungObjekt::OnMeasured(bool measured) {
    if (!measured)
        m_scheme->clear();
    else if (m_scheme->text().isEmpty())
        m_scheme->setText(Q(m_workScheme));
}

bool CDialogBauleistungObjekt::OnStationLeft(QLineEdit* edit) {
    edit->setText(Q(RewriteObjectStation(S(edit->text()), m_notation)));
    return true;
}

bool CDialogBauleistungObjekt::OnSchemeLeft(const QString& previous) {
    const int measured = MeasuredChoice();
    // With no choice made there is nothing to check the scheme against, so the field is accepted
    // unchanged.
    if (measured < 0)
        return true;
    const ObjectSchemeResult result =
        CheckObjectScheme(S(m_scheme->text()), S(previous), measured == 1, m_workScheme);
    for (const std::string& message : result.messages)
        m_prompt.ShowMessage(message, MsgIcon::Warning);
    // The text returned by the check replaces the field even when warnings were shown.
    m_scheme->setText(Q(result.text));
    // Focus is pulled back only when values are measured; with no, the user is just warned. The
    // return value tells CFieldFocus whether the field was accepted.
    if (!result.messages.empty() && measured == 1)
        m_scheme->setFocus();
    return result.messages.empty();
}

void CDialogBauleistungObjekt::accept() {
    // A refused focused field or an overlong text keeps the dialog open before anything is read.
    if (!m_focus->LeaveFocused() || RefuseTooLongText(m_prompt, this))
        return;
    ObjectInput input;
    input.name = S(m_name->text());
    input.start = S(m_start->text());
    input.end = S(m_end->text());
    input.measured = MeasuredChoice();
    input.scheme = S(m_scheme->text());
    // The check writes into a scratch copy, so a failed check leaves m_object as it was.
    CBLObjekt object = m_object;
    const ObjectCheck check = CheckObjectInput(input, object);
    if (!check.Ok()) {
        m_prompt.ShowMessage(check.message, MsgIcon::Warning);
        // Focus goes to the field the check names; None only warns.
        switch (check.focus) {
        case ObjectField::Name:
            m_name->setFocus();
            break;
        case ObjectField::Start:
            m_start->setFocus();
            break;
        case ObjectField::End:
            m_end->setFocus();
            break;
        case ObjectField::Scheme:
            m_scheme->setFocus();
            break;
        case ObjectField::None:
            break;
        }
        return;
    }
    m_object = object;
    QDialog::accept();
}

} // namespace veltrona
