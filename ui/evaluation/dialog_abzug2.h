// CDialogAbzug2: the second page of the deduction wizard, the total area and the layers of
// the deduction from the mean with their areas.
#pragma once

#include "ui/evaluation/abzug_seite.h"

#include <array>

class QLineEdit;
class QCheckBox;
class QLabel;

namespace veltrona {

// The layers of the mean deduction, in the order the pages show them.
inline constexpr std::array<AbzugSchicht, 5> kMittelSchichten = {
    AbzugSchicht::TS1, AbzugSchicht::TS2, AbzugSchicht::BS, AbzugSchicht::DS, AbzugSchicht::Decke};

// A layer's selection: a check box with the layer's name, its state readable at a glance.
QCheckBox* MakeLayerToggle(AbzugSchicht schicht, int id, QWidget* parent);

class CDialogAbzug2 : public CAbzugSeite {
    Q_OBJECT
public:
    explicit CDialogAbzug2(QWidget* parent = nullptr);
    QString Title() const override;
    void Load(SAbzugDaten& daten) override;
    bool Take(SAbzugDaten& daten) override;

private:
    QLineEdit* m_total;
    QLabel* m_totalNote; // shown only where the total goes to "Decke + TS"
    std::array<QCheckBox*, kMittelSchichten.size()> m_select{};
    std::array<QLineEdit*, kMittelSchichten.size()> m_area{};
};

} // namespace veltrona
