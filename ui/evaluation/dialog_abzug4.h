// CDialogAbzug4: the last page of the deduction wizard, every figure of the deduction with
// the rule for the unit price of the layer packages.
#pragma once

#include "eval/abzug.h"
#include "ui/evaluation/abzug_seite.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace veltrona {

class CDialogAbzug4 : public CAbzugSeite {
    Q_OBJECT
public:
    explicit CDialogAbzug4(QWidget* parent = nullptr);
    QString Title() const override;
    void Load(SAbzugDaten& daten) override;
    bool Take(SAbzugDaten& daten) override;

    const CAbzug& Abzug() const { return m_abzug; }

private:
    void Compute();

    QRadioButton* m_ratio;
    QRadioButton* m_sum;
    // Rows "Angebots-EP (AEP)" to "3. Maximum (1. oder 2.)", one field per deduction layer
    // (nullptr where the row has none).
    std::array<AbzugArray<QLineEdit*>, 5> m_fields{};
    QLineEdit* m_total;
    std::vector<QLabel*> m_currency;

    SAbzugDaten* m_daten = nullptr;
    CAbzug m_abzug;
};

} // namespace veltrona
