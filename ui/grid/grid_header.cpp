/*
 * Paints a horizontal header of m_rows stacked text rows itself, in place of the base sections.
 * Each row's texts come from the model's header data at HeaderRowRole plus the row. A span merges
 * a run of one row's columns into a single centred cell. TextWidth feeds CGridView's column
 * fitting, and PaintCorner draws column 0's texts into the table's corner button.
 */
#include "ui/grid/grid_header.h"

#include "ui/grid/grid_colors.h"

#include <QPainter>
#include <algorithm>

namespace veltrona {

CGridHeader::CGridHeader(int rows, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_rows(rows) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

int CGridHeader::RowHeight() const {
    // Example: a font 14 high gives rows 20 high, so a three-row header asks for a height of 60.
    // CGridView sizes its table rows the same way.
    return fontMetrics().height() + 6;
}

QSize CGridHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(RowHeight() * m_rows);
    return size;
}

const CGridHeader::Span* CGridHeader::SpanAt(int row, int column) const {
    // With overlapping spans, the last span in m_spans that covers the cell wins.
    const Span* span = nullptr;
    for (const Span& candidate : m_spans)
        if (candidate.row == row && column >= candidate.firstColumn && column <= candidate.lastColumn)
            span = &candidate;
    return span;
}

int CGridHeader::TextWidth(int column) const {
    int width = 0;
    if (!model())
        return width;
    for (int row = 0; row < m_rows; ++row) {
        const Span* span = SpanAt(row, column);
        // A span over a single column still counts, since its text has to fit that column alone.
        if (span && span->firstColumn != span->lastColumn)
            continue;
        const QString text =
            model()->headerData(column, Qt::Horizontal, grid::HeaderRowRole + row).toString();
        if (!text.isEmpty())
            width = std::max(width, fontMetrics().horizontalAdvance(text) + 8);
    }
    return width;
}

void CGridHeader::PaintCorner(QPainter& painter, int width) const {
    if (!model())
        return;
    const int height = RowHeight();
    for (int row = 0; row < m_rows; ++row)
        PaintCell(painter, QRect(0, row * height, width, height),
                  model()->headerData(0, Qt::Horizontal, grid::HeaderRowRole + row).toString(), true);
}

void CGridHeader::PaintCell(QPainter& painter, const QRect& rect, const QString& text, bool centred) const {
    painter.fillRect(rect, palette().button());
    painter.setPen(palette().mid().color());
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(palette().buttonText().color());
    // The text is cut with an ellipsis to the cell's width less 3 on each side, the same inset it
    // is drawn in.
    const QString shown = fontMetrics().elidedText(text, Qt::ElideRight, rect.width() - 6);
    painter.drawText(rect.adjusted(3, 0, -3, 0),
                     (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, shown);
}

void CGridHeader::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    if (!model())
        return;
    const int height = RowHeight();
    auto sectionRect = [&](int column, int row) {
        // sectionViewportPosition follows horizontal scrolling, so the rows move with the columns
        // below them.
        return QRect(sectionViewportPosition(column), row * height, sectionSize(column), height);
    };
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < count(); ++column) {
            if (isSectionHidden(column))
                continue;
            const Span* span = SpanAt(row, column);
            QRect rect = sectionRect(column, row);
            QString text = model()->headerData(column, Qt::Horizontal, grid::HeaderRowRole + row).toString();
            if (span) {
                // Only the span's first column paints it, using that column's text over the union
                // of its first and last sections; the span's other columns skip it.
                if (column != span->firstColumn)
                    continue;
                rect = sectionRect(span->firstColumn, row).united(sectionRect(span->lastColumn, row));
            }
            PaintCell(painter, rect, text, true);
        }
    }
}

} // namespace veltrona
