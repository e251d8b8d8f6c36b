#include "ui/grid/grid_view.h"

#include "ui/grid/grid_colors.h"
#include "ui/grid/grid_delegate.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <algorithm>
#include <map>

namespace veltrona {

CGridView::CGridView(int headerRows, QWidget* parent)
    : QTableView(parent), m_header(new CGridHeader(headerRows, this)) {
    setHorizontalHeader(m_header);
    setItemDelegate(new CGridDelegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setCornerButtonEnabled(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The area beyond the cells; every cell paints its own background.
    QPalette shades = palette();
    shades.setColor(QPalette::Base, grid::kOutsideCells);
    setPalette(shades);
}

void CGridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    // The model's column 0 is the fixed column: the vertical header shows it.
    if (model && model->columnCount() > 0)
        setColumnHidden(0, true);
}

void CGridView::SetColumnWidths(const std::vector<int>& widths) {
    for (size_t column = 0; column < widths.size(); ++column) {
        if (column == 0)
            verticalHeader()->setMinimumWidth(widths[0]);
        else
            setColumnWidth(static_cast<int>(column), widths[column]);
    }
}

std::vector<int> CGridView::SelectedRowsInColumn() const {
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList{};
    if (selected.isEmpty())
        return {};
    const QModelIndex first =
        *std::min_element(selected.begin(), selected.end(), [](const auto& a, const auto& b) {
            return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
        });
    std::vector<int> rows;
    for (const QModelIndex& index : selected)
        if (index.column() == first.column() && index.row() >= first.row())
            rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CGridView::SelectedBlock(int& firstRow, int& lastRow, int& firstColumn, int& lastColumn) const {
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList{};
    if (selected.isEmpty())
        return false;
    firstRow = firstColumn = INT_MAX;
    lastRow = lastColumn = -1;
    for (const QModelIndex& index : selected) {
        firstRow = std::min(firstRow, index.row());
        lastRow = std::max(lastRow, index.row());
        firstColumn = std::min(firstColumn, index.column());
        lastColumn = std::max(lastColumn, index.column());
    }
    return true;
}

QString CGridView::SelectedText() const {
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    if (!SelectedBlock(firstRow, lastRow, firstColumn, lastColumn))
        return {};
    QString text;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (column > firstColumn)
                text += '\t';
            if (selectionModel()->isSelected(model()->index(row, column)))
                text += model()->index(row, column).data().toString();
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

void CGridView::MoveTo(int row, int column) {
    if (!model())
        return;
    row = std::clamp(row, 0, model()->rowCount() - 1);
    const QModelIndex target = model()->index(row, column);
    setCurrentIndex(target);
    scrollTo(target);
}

void CGridView::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (state() != EditingState) {
        if (event->key() == Qt::Key_Delete && !control) {
            emit clearRequested();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            emit pasteRequested();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(SelectedText());
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            MoveTo(currentIndex().row() + 1, currentIndex().column());
            return;
        }
    }
    // Ctrl+U is the grid's fill down; every other key first does what the grid does with it.
    if (control && event->key() == Qt::Key_U) {
        emit fillDownRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        // Enter commits and moves down, as in a spreadsheet.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (currentIndex().isValid())
            MoveTo(currentIndex().row() + 1, currentIndex().column());
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void CGridView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    if (index.isValid())
        emit rowMenuRequested(index.row(), event->globalPos());
}

} // namespace veltrona
