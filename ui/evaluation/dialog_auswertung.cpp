/*
 * Asks for the place and date printed on the evaluation. The constructor fills a line edit and a
 * date picker from the caller's values. OK goes through accept, which checks the text length
 * before the dialog closes. The caller then reads the result back through Place and Date.
 */
#include "ui/evaluation/dialog_auswertung.h"

#include "core/db.h"
#include "edit/place_proposal.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/dialogs/text_limit.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrona {

CDialogAuswertung::CDialogAuswertung(CDb& db, const std::string& place, std::int32_t date, QWidget* parent)
    : QDialog(parent), m_db(db) {
    setObjectName("dlg148");
    setWindowTitle(QString::fromUtf8("Ort und Datum der Auswertung"));
    m_place = new QLineEdit(QString::fromStdString(place), this);
    m_place->setObjectName("c1091");
    // The place is bound here to what the printed line holds. accept still asks RefuseTooLongText
    // before closing, so an over-long text keeps the dialog open.
    LimitText(m_place, kPrintedPlaceMaxCharacters);
    m_place->setMinimumWidth(m_place->fontMetrics().averageCharWidth() * 32);
    m_date = MakeDateEdit(1098, date, this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("c1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("c2");
    buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Ort"), m_place);
    form->addRow(QString::fromUtf8("Datum"), m_date);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// The dialog closes only when RefuseTooLongText does not refuse; otherwise it stays open with the
// text as typed.
void CDialogAuswertung::accept() {
    if (!RefuseTooLongText(m_db.Prompt(), this))
        QDialog::accept();
}

std::string CDialogAuswertung::Place() const {
    return m_place->text().toStdString();
}

// StoredDate turns the picker back into the stored form, the seconds since 1970 the constructor
// took.
std::int32_t CDialogAuswertung::Date() const {
    return StoredDate(m_date);
}

} // namespace veltrona
