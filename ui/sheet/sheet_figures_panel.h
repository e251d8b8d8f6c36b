// The live figures in the foot of the sheet editor: for each layer the work has, the count,
// mean and least value of the computed thicknesses and how many lie under the single-value
// limit, renewed with every committed cell.
#pragma once

#include "edit/sheet_figures.h"

#include <QWidget>

class QGridLayout;
class QLabel;

namespace veltrona {

class CSheetFiguresPanel : public QWidget {
    Q_OBJECT
public:
    explicit CSheetFiguresPanel(QWidget* parent = nullptr);

    // The layers and limits of a newly loaded sheet.
    void SetLayers(const SSheetContext& context);
    void Show(const SSheetFigures& figures);
    // The text shown for a layer in one of the rows (0 count, 1 mean, 2 least, 3 under the
    // limit); empty for a layer the work does not have.
    QString Text(MessSpalte layer, int row) const;

private:
    QGridLayout* m_grid;
    EnumArray<MessSpalte, std::array<QLabel*, 5>> m_cells{}; // header and the four rows
    EnumArray<MessSpalte, double> m_limits{};
};

} // namespace veltrona
