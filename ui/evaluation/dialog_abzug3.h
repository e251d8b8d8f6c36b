// CDialogAbzug3: the third page of the deduction wizard, the partial areas of the deduction
// from the single values: per layer the selection, its partial area and its number of
// measuring points, and the table of deduction lines with a cell per point and layer.
#pragma once

#include "eval/abzug.h"
#include "ui/evaluation/abzug_seite.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QCheckBox;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace veltrona {

// The layers of the single-value deduction, in the order the page shows them.
inline constexpr std::array<AbzugSchicht, 6> kEinzelSchichten = {AbzugSchicht::TS1,   AbzugSchicht::TS2,
                                                                 AbzugSchicht::BS,    AbzugSchicht::DS,
                                                                 AbzugSchicht::Decke, AbzugSchicht::DeckeTS};

class CDialogAbzug3 : public CAbzugSeite {
    Q_OBJECT
public:
    explicit CDialogAbzug3(QWidget* parent = nullptr);
    QString Title() const override;
    void Load(SAbzugDaten& daten) override;
    bool Take(SAbzugDaten& daten) override;

    QTableWidget* Table() const { return m_table; }
    // The table column of a deduction layer.
    static int ColumnOf(AbzugSchicht schicht);

private:
    // The settings as the controls show them; a field that cannot be read counts as empty.
    CAbzugsberechnung Shown() const;
    // Fills the table again from the lines and the shown settings, keeping what was typed in
    // cells that stay editable.
    void Refresh();
    void CellEdited(QTableWidgetItem* item);
    void ShowRow(int row);

    QLineEdit* m_partial;
    QRadioButton* m_entered;
    QRadioButton* m_computed;
    std::array<QCheckBox*, kEinzelSchichten.size()> m_select{};
    std::array<QLineEdit*, kEinzelSchichten.size()> m_area{};
    std::array<QLineEdit*, kEinzelSchichten.size()> m_count{};
    QTableWidget* m_table;

    SAbzugDaten* m_daten = nullptr;
    std::vector<CAbrechnungszeile> m_lines;
    std::vector<STeilflaechenZeile> m_rows;
    std::map<std::pair<float, AbzugSchicht>, QString> m_typed; // (running number, layer) -> cell text
    bool m_filling = false;
};

} // namespace veltrona
