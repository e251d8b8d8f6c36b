// The page set-up of the printouts ("Druckereinrichtung"): paper size and orientation of the
// printer that printing and the preview use. It works for every printer, a PDF printer too,
// where the platform's page set-up refuses to.
#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

namespace veltrona {

class CPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    CPageSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

    // Gives the printer the chosen paper and orientation; its margins stay.
    void accept() override;

private:
    QPrinter& m_printer;
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
};

} // namespace veltrona
