// Controls that the defaults dialog and the further settings of a construction work share:
// choice lists filled from the value lists, a client or contractor with its address lines,
// the lot size with its area, and the four option bits of a construction work.
#pragma once

#include "edit/reference_choices.h"

#include <QComboBox>
#include <QGroupBox>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace veltrona {

QComboBox* MakeChoiceCombo(int control, QWidget* parent);
// The entries with their IDs; with emptyChoice an empty first entry stands for none (-1).
// The entry of currentId is chosen (none when it is not listed).
void FillChoices(QComboBox* combo, const std::vector<SChoice>& choices, int currentId, bool emptyChoice);
// The chosen entry's ID, or fallback when nothing is chosen.
int ChosenId(const QComboBox* combo, int fallback);
void Choose(QComboBox* combo, int id);

// The group "Vorschriften" of both dialogs: the evaluation's ZTV Asphalt (1042) over its
// ZTV T (1043), and the sheet's TP D (1044).
struct SRegulationLists {
    QGroupBox* group;
    QComboBox* ztva;
    QComboBox* ztvt;
    QComboBox* tpd;
};
SRegulationLists MakeRegulationLists(QWidget* parent);

QRadioButton* MakeRadio(const char* text, int control, QWidget* parent);
QCheckBox* MakeCheck(const char* text, int control, QWidget* parent);

// A client or contractor: the list of first lines and, read-only, the other two lines of
// the chosen entry.
class CPartyChoice : public QGroupBox {
    Q_OBJECT
public:
    CPartyChoice(const char* title, int comboControl, int line2Control, int line3Control, QWidget* parent);
    void Fill(const std::vector<SPartyChoice>& choices, int currentId);
    int Id(int fallback) const { return ChosenId(m_combo, fallback); }
    QComboBox* Combo() const { return m_combo; }

private:
    void ShowLines();
    std::vector<SPartyChoice> m_choices;
    QComboBox* m_combo;
    QLineEdit* m_line2;
    QLineEdit* m_line3;
};

// Lot size up to 6000 m² (1045), over 6000 m² (1046) or about the area typed in 1253 (1053).
class CLotSizeGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit CLotSizeGroup(QWidget* parent);
    void Set(int baulosTyp, bool grossesBaulos, float baulosM2);
    int BaulosTyp() const;
    // The typed area; false with a German message when it is no number.
    bool Area(float& baulosM2, std::string& message) const;
    QLineEdit* AreaEdit() const { return m_area; }

private:
    QRadioButton* m_small;
    QRadioButton* m_large;
    QRadioButton* m_about;
    QLineEdit* m_area;
};

// Check boxes 1207 to 1210: bits 1, 2, 4 and 8 of Flags.
class COptionChecks : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kMask = 1 | 2 | 4 | 8;
    explicit COptionChecks(QWidget* parent);
    void Set(int flags);
    int Bits() const; // only the four bits
private:
    std::vector<QCheckBox*> m_checks;
};

} // namespace veltrona
