/*
 * Lays out a grid of labels, one column per layer and one row per figure, and fills it from the
 * sheet's figures. SetLayers must run for each loaded sheet before Show: it hides the layers the
 * work lacks and stores the single-value limits that Show uses to decide whether the under-limit
 * row shows a count. Text reads the labels back.
 */
#include "ui/sheet/sheet_figures_panel.h"

#include "eval/konvert.h"
#include "eval/layers.h"
#include "eval/messpunkt_builder.h"

#include <QGridLayout>
#include <QLabel>

namespace veltrona {

namespace {

constexpr const char* kLayerNames[] = {"DS", "BS", "TS2", "TS1", "FS"};
constexpr const char* kRowNames[] = {"Anzahl", "Mittel", "Minimum", "unter Grenzwert"};

QString Number(double value, int decimals) {
    return QString::fromStdString(CKonvert::Fixed(value, decimals));
}

} // namespace

CSheetFiguresPanel::CSheetFiguresPanel(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
    setObjectName("sheetFigures");
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(0);
    // The row names go in column 0 from grid row 1 on; grid row 0 is left for the layer headers.
    for (int row = 0; row < 4; ++row)
        m_grid->addWidget(new QLabel(QString::fromUtf8(kRowNames[row]), this), row + 1, 0);
    for (const MessSpalte layer : kAll<MessSpalte>) {
        // The layer's column is its index plus one, because column 0 holds the row names.
        const int column = static_cast<int>(Index(layer)) + 1;
        for (int row = 0; row < 5; ++row) {
            auto* cell = new QLabel(this);
            cell->setObjectName(QString("figures%1_%2").arg(kLayerNames[Index(layer)]).arg(row));
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->addWidget(cell, row, column);
            m_cells[layer][static_cast<size_t>(row)] = cell;
        }
        // Cell 0 of each layer is its header; cells 1 to 4 are count, mean, minimum and under
        // limit.
        m_cells[layer][0]->setText(QString::fromUtf8(kLayerNames[Index(layer)]));
    }
}

void CSheetFiguresPanel::SetLayers(const SSheetContext& context) {
    for (const MessSpalte layer : kAll<MessSpalte>) {
        const bool has = WorkHasColumnLayer(context.work, layer);
        for (QLabel* cell : m_cells[layer])
            cell->setVisible(has);
        // A limit of 0 or less means there is none, and the header's tooltip says so.
        m_limits[layer] = SheetSingleValueLimit(ComputedIndex(layer), context.work, context.asphalt);
        m_cells[layer][0]->setToolTip(
            m_limits[layer] > 0
                ? QString::fromUtf8("Grenzwert für Einzelwerte: %1 cm").arg(Number(m_limits[layer], 2))
                : QString::fromUtf8("ohne Solldicke kein Grenzwert"));
    }
}

void CSheetFiguresPanel::Show(const SSheetFigures& figures) {
    for (const MessSpalte layer : kAll<MessSpalte>) {
        const SLayerFigures& f = figures[layer];
        std::array<QLabel*, 5>& cells = m_cells[layer];
        const bool any = f.count > 0;
        cells[1]->setText(QString::number(f.count));
        // Mean and minimum stay empty for a layer with no values, where the count shows 0.
        cells[2]->setText(any ? Number(f.Mean(), 2) : QString());
        cells[3]->setText(any ? Number(f.minimum, 1) : QString());
        cells[4]->setText(m_limits[layer] > 0 ? QString::number(f.underLimit) : QString());
        // Red as the evaluation marks values under the limit; set only when it changes, as a
        // style sheet is worked out anew each time it is set.
        const bool red = f.underLimit > 0;
        if (cells[4]->property("red").toBool() != red) {
            cells[4]->setProperty("red", red);
            cells[4]->setStyleSheet(red ? "color: red" : QString());
        }
    }
}

QString CSheetFiguresPanel::Text(MessSpalte layer, int row) const {
    // The row is shifted by one past the header. A hidden cell, of a layer the work lacks, reads
    // as empty.
    const QLabel* cell = m_cells[layer][static_cast<size_t>(row + 1)];
    return cell->isHidden() ? QString() : cell->text();
}

} // namespace veltrona
