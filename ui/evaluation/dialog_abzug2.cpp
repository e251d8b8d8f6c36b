/*
 * Second page of the deduction wizard: the total area of the lot and, for each layer in
 * kMittelSchichten, a check box and an area. The layer's fields in CAbzugsberechnung are reached
 * through member pointers from AbzugFelder, so Load and Take walk the same list in the same index
 * order in which the controls were built. Take works on a copy of the settings and writes it back
 * only after every area is read.
 */
#include "ui/evaluation/dialog_abzug2.h"

#include "eval/abzug_felder.h"
#include "eval/auswertung.h"
#include "eval/number_input.h"
#include "ui/dialogs/dialog_widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// Object name ids of the check boxes and area edits, in the order of kMittelSchichten; both arrays
// need at least as many entries as that list has.
constexpr int kSelectIds[] = {1172, 1205, 1173, 1174, 1176};
constexpr int kAreaIds[] = {1152, 1249, 1153, 1154, 1155};

} // namespace

QCheckBox* MakeLayerToggle(AbzugSchicht schicht, int id, QWidget* parent) {
    // The check box shows the layer's name from AbzugName.
    auto* check = new QCheckBox(Q(std::string{AbzugName(schicht)}), parent);
    check->setObjectName(ControlName(id));
    return check;
}

CDialogAbzug2::CDialogAbzug2(QWidget* parent)
    : CAbzugSeite(parent), m_total(MakeAmountEdit(1157, this)),
      m_totalNote(new QLabel(
          QString::fromUtf8("Die Gesamtfläche wird automatisch der\nFläche Decke + TS zugeordnet."), this)) {
    setObjectName("dlg198");
    m_totalNote->setObjectName("totalNote");
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(QString::fromUtf8("Gesamtfläche [m²]"), this));
    totalRow->addWidget(m_total);
    totalRow->addWidget(m_totalNote);
    totalRow->addStretch(1);

    auto* group = new QGroupBox(QString::fromUtf8("Auswahl d. Schichten"), this);
    auto* grid = new QGridLayout(group);
    // The tab order runs from the total to each layer's check box and then its area, left to
    // right.
    QList<QWidget*> chain{m_total};
    for (std::size_t i = 0; i < kMittelSchichten.size(); ++i) {
        m_select[i] = MakeLayerToggle(kMittelSchichten[i], kSelectIds[i], group);
        m_area[i] = MakeAmountEdit(kAreaIds[i], group);
        grid->addWidget(m_select[i], 0, static_cast<int>(i) + 1);
        grid->addWidget(m_area[i], 1, static_cast<int>(i) + 1);
        chain << m_select[i] << m_area[i];
    }
    grid->addWidget(new QLabel(QString::fromUtf8("Fläche [m²]"), group), 1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(totalRow);
    layout->addSpacing(8);
    layout->addWidget(group);
    layout->addStretch(1);
    // Each pair of neighbours is chained, so with five layers the 11 widgets take 10 setTabOrder
    // calls.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

QString CDialogAbzug2::Title() const {
    return QString::fromUtf8("Abzugsberechnung - Gesamtflächen (Mittelwerte)");
}

void CDialogAbzug2::Load(SAbzugDaten& daten) {
    const CAbzugsberechnung& s = daten.settings;
    const CBauleistung& work = daten.evaluation.Bauleistung();
    m_total->setText(AmountText(s.Flaeche_GesamtesLos));
    // The note is shown only when AbzugBeteiligt holds for the work and the DeckeTS layer.
    m_totalNote->setVisible(AbzugBeteiligt(work, AbzugSchicht::DeckeTS));
    for (std::size_t i = 0; i < kMittelSchichten.size(); ++i) {
        const SAbzugFelder& felder = AbzugFelder(kMittelSchichten[i]);
        // The member pointer picks this layer's flag out of the settings.
        m_select[i]->setChecked(s.*felder.mittel);
        m_area[i]->setText(AmountText(s.*felder.flaeche));
        // The check box and the area edit are both enabled per layer for the work.
        EnableForLayer(m_select[i], work, kMittelSchichten[i]);
        EnableForLayer(m_area[i], work, kMittelSchichten[i]);
    }
}

bool CDialogAbzug2::Take(SAbzugDaten& daten) {
    CAbzugsberechnung s = daten.settings;
    // The total is read first; if it fails, false is returned before any layer is read, and
    // daten.settings stays unchanged.
    if (!ReadAmount(m_total, kMaxAreaHundredths, daten.db, s.Flaeche_GesamtesLos))
        return false;
    for (std::size_t i = 0; i < kMittelSchichten.size(); ++i) {
        const SAbzugFelder& felder = AbzugFelder(kMittelSchichten[i]);
        if (!ReadAmount(m_area[i], kMaxAreaHundredths, daten.db, s.*felder.flaeche))
            return false;
        // A layer's check state is taken only after its area is read; a later failure still
        // discards the whole copy.
        s.*felder.mittel = m_select[i]->isChecked();
    }
    daten.settings = s;
    return true;
}

} // namespace veltrona
