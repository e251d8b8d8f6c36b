/*
 * Edits one billing area: its client, its cost centre and its two ends, each given as a running
 * number chosen in a combo box or as a station typed in an edit. The work's points in station
 * order are read once in the constructor and kept in m_points. Every change of an end goes through
 * Entry and ShowEntry, and MatchStation or MatchNumber bring the other field of that end in line
 * with the points. accept first finishes the focused station, lets CompleteAreaEntry fill missing
 * ends once for the user to see, and only then stores the area with StoreAbrBereich and keeps the
 * stored copy for Area.
 */
#include "ui/evaluation/dialog_abr_bereich_bearbeiten.h"

#include "core/db.h"
#include "edit/reference_choices.h"
#include "eval/konvert.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/valuelists/setting_widgets.h"
#include "ui/veltrona_app.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace veltrona {

namespace {

constexpr int kDialogId = 176;
constexpr int kWorkName = 1177;
constexpr int kCostCentre = 1173;
constexpr int kLfdVon = 1015;
constexpr int kLfdBis = 1016;
constexpr int kStationAnfang = 1208;
constexpr int kStationEnde = 1209;

// No current item (index -1) means no number is chosen; otherwise the number is taken from the
// item's data, not from its text.
std::optional<float> ChosenNumber(const QComboBox* combo) {
    const int index = combo->currentIndex();
    if (index < 0)
        return std::nullopt;
    return combo->itemData(index).toFloat();
}

void ChooseNumber(QComboBox* combo, const std::optional<float>& lfdNr) {
    // An empty optional, or a number not in the list, leaves the combo without a current item,
    // since findData gives -1 then.
    combo->setCurrentIndex(lfdNr ? combo->findData(*lfdNr) : -1);
}

} // namespace

CDialogAbrBereichBearbeiten::CDialogAbrBereichBearbeiten(CDb& db, const CBauleistung& work,
                                                         const CAbrBereich& area, QWidget* parent)
    : QDialog(parent), m_db(db), m_area(area), m_notation(CKonvert::Notation(work)),
      m_points(PointsInStationOrder(db, work.Bauleistung_ID)) {
    setObjectName(QString("dlg%1").arg(kDialogId));
    // The area always belongs to the given work, whatever work id the passed area carried.
    m_area.Bauleistung_ID = work.Bauleistung_ID;
    // A negative AbrBer_ID marks a new area.
    const bool isNew = m_area.AbrBer_ID < 0;
    // In the program's title form, as the views' titles.
    setWindowTitle(CVeltronaApp::Caption(
        QString::fromUtf8(isNew ? "Neuer Abrechnungsbereich" : "Abrechnungsbereich ändern")));

    QLineEdit* workName = MakeReadOnlyEdit(kWorkName, this);
    workName->setText(Q(work.Name));
    m_client = new CPartyChoice("Auftraggeber", 1054, 1052, 1053, this);
    // A new area starts with the work's client, an existing one with its own.
    m_client->Fill(AuftraggeberChoices(db), isNew ? work.Auftraggeber_ID : m_area.Auftraggeber_ID);
    m_costCentre = MakeEdit(kCostCentre, this);
    m_costCentre->setText(Q(m_area.Kostenstelle));

    m_lfdVon = MakeList(kLfdVon, this);
    m_lfdBis = MakeList(kLfdBis, this);
    // Running numbers in their own order, as the sheets number the points.
    std::vector<float> numbers;
    for (const SPunktStation& point : m_points)
        numbers.push_back(point.lfdNr);
    std::sort(numbers.begin(), numbers.end());
    // The sort makes both lists run in ascending running number, independent of the station order
    // of m_points; each number goes into both combos with the float as item data, which
    // ChooseNumber finds again with findData.
    for (const float lfdNr : numbers)
        for (QComboBox* combo : {m_lfdVon, m_lfdBis})
            combo->addItem(Q(CKonvert::General(lfdNr)), lfdNr);
    for (QComboBox* combo : {m_lfdVon, m_lfdBis})
        combo->setMinimumWidth(fontMetrics().horizontalAdvance("00000") + 40);
    m_stationAnfang = MakeEdit(kStationAnfang, this, 20);
    m_stationEnde = MakeEdit(kStationEnde, this, 20);

    auto* points = new QGroupBox(QString::fromUtf8("Zum Abrechnungsbereich gehörende Messungen"), this);
    auto* grid = new QGridLayout(points);
    grid->addWidget(MakeLabel("LfdNr", points), 0, 1, Qt::AlignCenter);
    grid->addWidget(MakeLabel("Stationierung", points), 0, 2, Qt::AlignCenter);
    grid->addWidget(MakeLabel("Anfang", points), 1, 0);
    grid->addWidget(m_lfdVon, 1, 1);
    grid->addWidget(m_stationAnfang, 1, 2);
    grid->addWidget(MakeLabel("Ende", points), 2, 0);
    grid->addWidget(m_lfdBis, 2, 1);
    grid->addWidget(m_stationEnde, 2, 2);

    auto* form = new QGridLayout;
    form->addWidget(MakeLabel("Name der Bauleistung", this), 0, 0);
    form->addWidget(workName, 0, 1);
    form->addWidget(m_client, 1, 0, 1, 2);
    form->addWidget(MakeLabel("Kostenstelle", this), 2, 0);
    form->addWidget(m_costCentre, 2, 1);
    form->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 40);

    QDialogButtonBox* buttons = MakeOkCancel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(points);
    layout->addWidget(buttons);
    // The chain starts at the client choice's child combo whose object name comes from id 1054.
    SetTabChain({m_client->findChild<QComboBox*>(ControlName(1054)), m_costCentre, m_lfdVon, m_stationAnfang,
                 m_lfdBis, m_stationEnde, buttons});

    SAreaEntry entry;
    // Only an existing area's values are filled in; a new area shows a default SAreaEntry.
    if (!isNew) {
        entry.lfdVon = m_area.LfdNr_von;
        entry.lfdBis = m_area.LfdNr_bis;
        entry.stationAnfang = CKonvert::StationText(m_area.Station_Anfang, m_notation);
        entry.stationEnde = CKonvert::StationText(m_area.Station_Ende, m_notation);
    }
    ShowEntry(entry);

    // Stations are handled when editing ends, running numbers only on activated, which fires for
    // user choices only, so setting the combos from code in ShowEntry does not call NumberChosen.
    connect(m_stationAnfang, &QLineEdit::editingFinished, this, [this] { StationLeft(true); });
    connect(m_stationEnde, &QLineEdit::editingFinished, this, [this] { StationLeft(false); });
    connect(m_lfdVon, &QComboBox::activated, this, [this] { NumberChosen(true); });
    connect(m_lfdBis, &QComboBox::activated, this, [this] { NumberChosen(false); });
}

SAreaEntry CDialogAbrBereichBearbeiten::Entry() const {
    SAreaEntry entry;
    entry.lfdVon = ChosenNumber(m_lfdVon);
    entry.lfdBis = ChosenNumber(m_lfdBis);
    entry.stationAnfang = S(m_stationAnfang->text());
    entry.stationEnde = S(m_stationEnde->text());
    return entry;
}

void CDialogAbrBereichBearbeiten::ShowEntry(const SAreaEntry& entry) {
    ChooseNumber(m_lfdVon, entry.lfdVon);
    ChooseNumber(m_lfdBis, entry.lfdBis);
    m_stationAnfang->setText(Q(entry.stationAnfang));
    m_stationEnde->setText(Q(entry.stationEnde));
}

void CDialogAbrBereichBearbeiten::StationLeft(bool start) {
    QLineEdit* edit = start ? m_stationAnfang : m_stationEnde;
    // The typed station is reformatted in the work's notation before it is matched to the points.
    edit->setText(Q(ReformatAreaStation(S(edit->text()), m_notation)));
    SAreaEntry entry = Entry();
    MatchStation(entry, m_points, start);
    // Only the two number lists are updated; the station texts, including the one just
    // reformatted, stay as they are.
    ChooseNumber(m_lfdVon, entry.lfdVon);
    ChooseNumber(m_lfdBis, entry.lfdBis);
}

void CDialogAbrBereichBearbeiten::NumberChosen(bool start) {
    SAreaEntry entry = Entry();
    MatchNumber(entry, m_points, start, m_notation);
    // After a number is chosen the whole entry is shown, so the matching station text can change
    // as well.
    ShowEntry(entry);
}

void CDialogAbrBereichBearbeiten::accept() {
    // Without points no area is stored, and the dialog stays open.
    if (m_points.empty()) {
        m_db.Prompt().ShowMessage(kAreaWithoutPointsMessage, MsgIcon::Warning);
        return;
    }
    // Enter stores what the focused station edit holds, as leaving it would.
    for (const bool start : {true, false})
        if ((start ? m_stationAnfang : m_stationEnde)->hasFocus())
            StationLeft(start);
    SAreaEntry entry = Entry();
    // When CompleteAreaEntry returns true, the dialog stays open with the filled entry instead of
    // storing.
    if (CompleteAreaEntry(entry, m_points, m_notation)) {
        // Shown for review: the next OK stores what the user sees now.
        ShowEntry(entry);
        m_db.Prompt().ShowMessage(kAreaCompletedMessage, MsgIcon::Information);
        return;
    }
    // Works on a copy so that a failed store leaves m_area as it was.
    CAbrBereich area = m_area;
    WriteAreaEntry(entry, area);
    // The client id is narrowed to the record's 16-bit field.
    area.Auftraggeber_ID = static_cast<std::int16_t>(m_client->Id(0));
    area.Kostenstelle = S(m_costCentre->text());
    // The last argument tells the store whether the area is new, judged by a negative id in
    // m_area.
    const EditResult result = StoreAbrBereich(m_db, area, m_area.AbrBer_ID < 0);
    if (!result.Ok()) {
        if (!result.message.empty())
            m_db.Prompt().ShowMessage(result.message, MsgIcon::Warning);
        return;
    }
    // Only a successful store updates m_area, which Area returns to the caller.
    m_area = area;
    QDialog::accept();
}

} // namespace veltrona
