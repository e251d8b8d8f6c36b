/*
 * Edits the remark of each evaluation line that is no object. The combo lists those lines, with
 * the line index as item data. OnSelect loads the chosen line's remark into the edit, and
 * StoreEdit writes the edit back through StoreRemark and into the in-memory evaluation. A store
 * runs when editing finishes, before the combo moves to another entry, and on OK; a too-long text
 * blocks both switching and OK. m_lastEntry refers to the caller's variable, so the choice is kept
 * for the next opening.
 */
#include "ui/evaluation/dialog_bemerkungen.h"

#include "core/db.h"
#include "edit/auswertung_remark.h"
#include "edit/value_list_rules.h"
#include "eval/auswertung.h"
#include "ui/dialogs/text_limit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace veltrona {

CDialogBemerkungen::CDialogBemerkungen(CDb& db, CAuswertung& evaluation, int& lastEntry, QWidget* parent)
    : QDialog(parent), m_db(db), m_evaluation(evaluation), m_lastEntry(lastEntry) {
    setObjectName("dlg167");
    setWindowTitle(QString::fromUtf8("Bemerkungen eingeben"));

    m_combo = new QComboBox(this);
    m_combo->setObjectName("c1015");
    m_combo->setMinimumContentsLength(12);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("c1017");
    LimitText(m_edit, kRemarkMaxChars);
    m_edit->setMinimumWidth(m_edit->fontMetrics().averageCharWidth() * 52);
    auto* comboLabel = new QLabel(QString::fromUtf8("Messpunkt Nr.:"), this);
    comboLabel->setBuddy(m_combo);
    auto* editLabel = new QLabel(QString::fromUtf8("Bemerkungen:"), this);
    editLabel->setBuddy(m_edit);

    const auto& lines = m_evaluation.Zeilen();
    // Object lines are skipped, so a combo index is not a line index. The line index travels as
    // item data, and OnSelect reads it back.
    for (int i = 0; i < m_evaluation.Count(); ++i)
        if (!lines[static_cast<std::size_t>(i)].Objekt)
            m_combo->addItem(EntryText(i), i);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("c1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("c2");
    buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(comboLabel, 0, 0);
    grid->addWidget(m_combo, 0, 1, Qt::AlignLeft);
    grid->addWidget(editLabel, 1, 0);
    grid->addWidget(m_edit, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // A remembered entry outside the current combo range falls back to -1, meaning no selection
    // and a read-only edit. For example, 5 when only 3 points are listed becomes -1. OnSelect is
    // called by hand because the signal is connected only afterwards.
    const int last = m_lastEntry >= 0 && m_lastEntry < m_combo->count() ? m_lastEntry : -1;
    m_combo->setCurrentIndex(last);
    OnSelect(last);
    // Connected after the initial selection, so the setCurrentIndex above stores nothing.
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (m_line >= 0 && RefuseTooLongText(m_db.Prompt(), this)) {
            // The typed remark stays with its point until it fits.
            const QSignalBlocker keep(m_combo);
            m_combo->setCurrentIndex(m_lastEntry);
            return;
        }
        StoreEdit();
        OnSelect(entry);
    });
    connect(m_edit, &QLineEdit::editingFinished, this, &CDialogBemerkungen::StoreEdit);
}

QString CDialogBemerkungen::EntryText(int line) const {
    const CAuswertungszeile& zeile = m_evaluation.Zeilen()[static_cast<std::size_t>(line)];
    if (!zeile.Nummer.empty())
        return QString::fromStdString(zeile.Nummer.Str());
    // A row without a whole running number is known by its station.
    return QString("(km %1)").arg(QString::fromStdString(m_evaluation.StationOfLine(line)));
}

void CDialogBemerkungen::OnSelect(int entry) {
    m_lastEntry = entry;
    // Entry -1 gives m_line -1: the edit is emptied and made read-only, and StoreEdit and the
    // length checks do nothing.
    m_line = entry >= 0 ? m_combo->itemData(entry).toInt() : -1;
    m_edit->setReadOnly(m_line < 0);
    m_edit->setText(m_line >= 0 ? QString::fromStdString(
                                      m_evaluation.Zeilen()[static_cast<std::size_t>(m_line)].Bemerkung.Str())
                                : QString());
}

void CDialogBemerkungen::StoreEdit() {
    // A remark too long for its column stays marked in the edit, unstored and uncut.
    if (m_line < 0 || !TooLongMessage(m_edit->text().toStdString(), kRemarkMaxChars).empty())
        return;
    const CAuswertungszeile& zeile = m_evaluation.Zeilen()[static_cast<std::size_t>(m_line)];
    const std::string remark = CleanRemark(m_edit->text().toStdString());
    // The comparison is made on the cleaned text, so a change that CleanRemark removes causes no
    // database write.
    if (remark == zeile.Bemerkung)
        return;
    const EditResult result = StoreRemark(m_db, m_evaluation.Bauleistung().Bauleistung_ID,
                                          zeile.Aufmassblatt_ID, zeile.LfdNr, remark);
    if (!result.Ok()) {
        // An engine error was shown by the record layer already.
        if (!result.message.empty())
            m_db.Prompt().ShowMessage(result.message, MsgIcon::Warning);
        return;
    }
    // The evaluation is changed only after StoreRemark succeeded, so a failure leaves both the
    // stored and the shown remark as they were.
    m_evaluation.SetBemerkung(m_line, remark);
    // The edit is set to the cleaned text so it shows exactly what was stored.
    if (m_edit->text().toStdString() != remark)
        m_edit->setText(QString::fromStdString(remark));
}

// The length check comes first, so a too-long text keeps the dialog open. StoreEdit then writes
// any change not yet stored; an unchanged text is skipped by its comparison.
void CDialogBemerkungen::accept() {
    if (m_line >= 0 && RefuseTooLongText(m_db.Prompt(), this))
        return;
    StoreEdit();
    QDialog::accept();
}

} // namespace veltrona
