// A list with grid lines and whole-row selection whose rows keep their record id and sort by
// per-cell keys: a click on another column sorts ascending, on the same column flips the
// direction. Used for the project, sheet and billing-area lists.
#pragma once

#include <QTableWidget>
#include <QVariant>
#include <vector>

namespace veltrona {

class CSortList : public QTableWidget {
    Q_OBJECT
public:
    struct Column {
        QString title;
        Qt::Alignment alignment;
        int width;
    };
    // The key a cell sorts by: text compares as text, numbers as numbers; a cell without a
    // key sorts equal to every other (the rows keep their order).
    static constexpr int kSortKeyRole = Qt::UserRole + 1;
    static constexpr int kIdRole = Qt::UserRole;

    CSortList(std::vector<Column> columns, bool ascending, QWidget* parent = nullptr);

    // Empties the list and makes room for count rows.
    void Reset(int count);
    // Sets a cell of a row; id goes on column 0.
    void SetCell(int row, int column, const QString& text, const QVariant& sortKey = {});
    void SetRowId(int row, int id);
    int RowId(int row) const;
    int RowOfId(int id) const;
    // The id of the first selected row, -1 when none is selected.
    int FirstSelectedId() const;
    void SelectId(int id);

    // Sorts by column in the current direction and remembers it as the last sorted column.
    void SortBy(int column);
    // The heading click rule.
    void OnHeadingClicked(int column);
    int SortColumn() const { return m_sortColumn; }
    bool Ascending() const { return m_ascending; }

private:
    int ScaledWidth(int width, const QString& title) const;

    std::vector<Column> m_columns;
    int m_sortColumn = -1;
    bool m_ascending;
};

} // namespace veltrona
