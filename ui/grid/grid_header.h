// The fixed header rows of a grid: several rows of texts above the columns, where a run of
// columns of one row can be merged into one centred cell.
#pragma once

#include <QHeaderView>
#include <vector>

class QPainter;

namespace veltrona {

class CGridHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Span {
        int row;
        int firstColumn;
        int lastColumn;
    };

    CGridHeader(int rows, QWidget* parent = nullptr);
    // The rows' texts come from the model's header data, role grid::HeaderRowRole + row.
    void SetSpans(std::vector<Span> spans) { m_spans = std::move(spans); }
    int Rows() const { return m_rows; }
    // The width the column needs to show its header texts uncut; merged cells do not count.
    int TextWidth(int column) const;
    // The fixed column's header cells (the model's column 0), drawn into the grid's top-left
    // corner of the given width.
    void PaintCorner(QPainter& painter, int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    int RowHeight() const;
    const Span* SpanAt(int row, int column) const;
    void PaintCell(QPainter& painter, const QRect& rect, const QString& text, bool centred) const;

    int m_rows;
    std::vector<Span> m_spans;
};

} // namespace veltrona
