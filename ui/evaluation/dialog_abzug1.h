// CDialogAbzug1: the first page of the deduction wizard, the offered unit prices of the four
// layers and their currency.
#pragma once

#include "ui/evaluation/abzug_seite.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace veltrona {

class CDialogAbzug1 : public CAbzugSeite {
    Q_OBJECT
public:
    explicit CDialogAbzug1(QWidget* parent = nullptr);
    QString Title() const override;
    void Load(SAbzugDaten& daten) override;
    bool Take(SAbzugDaten& daten) override;

private:
    void ShowCurrency();

    QLineEdit* m_ts1;
    QLineEdit* m_ts2;
    QLineEdit* m_bs;
    QLineEdit* m_ds;
    QComboBox* m_currency;
    QLabel* m_priceLabel;
};

} // namespace veltrona
