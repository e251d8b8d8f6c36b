// The fixed header rows of a grid: several rows of texts above the columns, where a run of
// columns of one row can be merged into one centred cell.
#pragma once

#include <QHeaderView>
#include <vector>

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

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    int RowHeight() const;
    void PaintCell(QPainter& painter, const QRect& rect, const QString& text, bool centred) const;

    int m_rows;
    std::vector<Span> m_spans;
};

} // namespace veltrona
