// The program's grid view: fixed header rows with merged cells, the model's first column
// as the fixed column at the left, in-place editing as in a spreadsheet (typing starts it,
// Enter commits and moves down, Tab moves right, Escape restores), and the keys and the
// right click that the editing views act on.
#pragma once

#include "ui/grid/grid_header.h"

#include <QTableView>
#include <functional>

namespace veltrona {

class CGridView : public QTableView {
    Q_OBJECT
public:
    explicit CGridView(int headerRows, QWidget* parent = nullptr);

    CGridHeader* Header() const { return m_header; }
    void setModel(QAbstractItemModel* model) override;
    // The widths the columns prefer (column 0: the fixed column) and the least each may
    // shrink to when the grid is narrower than their sum; a column is never narrower than its
    // unmerged header texts need. The last column takes any width left over.
    void SetColumnWidths(const std::vector<int>& preferred, const std::vector<int>& minimum = {});

    // The selected rows of one column: the first selected cell (from the top left) and every
    // selected cell below it in its column, as the row operations read the selection.
    std::vector<int> SelectedRowsInColumn() const;
    // The selected cells' rows and columns as one block (first and last); false when none.
    bool SelectedBlock(int& firstRow, int& lastRow, int& firstColumn, int& lastColumn) const;
    // The selected cells as text: "\t" between cells, "\r\n" after rows; number cells with a
    // decimal comma, as spreadsheets read them.
    QString SelectedText() const;

    // The cells that Tab and Shift+Tab visit: next(from, forward) gives the cell after (before)
    // from, or an invalid index where the walk leaves the grid; first and last of the walk are
    // next(invalid, true) and next(invalid, false), which Ctrl+Home and Ctrl+End go to. Without
    // it Tab goes from cell to cell as in any table.
    using TabWalk = std::function<QModelIndex(const QModelIndex& from, bool forward)>;
    void SetTabWalk(TabWalk walk) { m_tabWalk = std::move(walk); }
    // Ctrl+Tab, and Tab past the walk's last cell: the focus goes on to the next control.
    void LeaveGrid(bool forward);
    // Opens the row menu at the current cell (Shift+F10 and the Menu key).
    void OpenMenuAtCurrent();

signals:
    void fillDownRequested();                                     // Ctrl+U
    void clearRequested();                                        // Delete
    void pasteRequested();                                        // Ctrl+V
    void rowMenuRequested(int row, const QPoint& globalPosition); // right click on a row

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void MoveTo(int row, int column);
    // One Tab step of the walk; leave (Ctrl+Tab) or the walk's end hands the focus on.
    void TabStep(bool forward, bool leave);
    void FitColumns();

    CGridHeader* m_header;
    QWidget* m_corner = nullptr; // the top-left cell above the fixed column
    std::vector<int> m_preferred;
    std::vector<int> m_minimum;
    bool m_fitting = false;
    TabWalk m_tabWalk;
};

} // namespace veltrona
