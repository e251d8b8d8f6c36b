/*
 * Builds a spreadsheet-like table on QTableView. It installs CGridHeader and CGridDelegate, hides
 * model column 0 and paints that column's header texts into the corner button. It refits the other
 * columns through FitColumnWidths whenever the widths, the header texts or the viewport width
 * change. With a tab walk set, Tab runs through TabStep and moveCursor. Enter moves down, and
 * copy, paste, delete, fill down and the row menu leave the view as clipboard text or signals.
 */
#include "ui/grid/grid_view.h"

#include "ui/grid/column_fit.h"
#include "ui/grid/grid_colors.h"
#include "ui/grid/grid_delegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace veltrona {

namespace {

// "4.1" as a German spreadsheet reads a number ("4,1"); any other text stays as it is, so
// that a date or a station in plus notation is not turned into something else.
QString DecimalComma(QString text) {
    // Matches an optional minus or star, digits, one dot and more digits, with blanks around them.
    // So "-3.50" becomes "-3,50", while "1.2.3" or "0+12.5" stay as they are. The expression is
    // built once.
    static const QRegularExpression number(QStringLiteral("^\\s*[-*]?\\s*\\d+\\.\\d+\\s*$"));
    if (number.match(text).hasMatch())
        text.replace('.', ',');
    return text;
}

} // namespace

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
    // The corner shows the fixed column's header texts ("Nr."), as the header rows do theirs.
    m_corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    // Lets eventFilter paint the corner with PaintCorner in place of the button's own drawing.
    if (m_corner)
        m_corner->installEventFilter(this);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The same height as CGridHeader's rows: the font height plus 6.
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
    if (model)
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation) {
            // Header texts set the least widths, so a change to them refits the columns.
            if (orientation == Qt::Horizontal)
                FitColumns();
        });
    FitColumns();
}

void CGridView::SetColumnWidths(const std::vector<int>& preferred, const std::vector<int>& minimum) {
    if (preferred.empty())
        return;
    // Entry 0 is the fixed column, which the vertical header shows; the rest shift by one, so
    // m_preferred[k] belongs to model column k+1. Example: preferred 40, 100, 80 gives a header at
    // least 40 wide and m_preferred 100, 80. With no minimums given they become zeros, and only
    // the header texts set a floor.
    verticalHeader()->setMinimumWidth(preferred[0]);
    m_preferred.assign(preferred.begin() + 1, preferred.end());
    m_minimum =
        minimum.size() > 1 ? std::vector<int>(minimum.begin() + 1, minimum.end()) : std::vector<int>{};
    m_minimum.resize(m_preferred.size(), 0);
    FitColumns();
}

void CGridView::FitColumns() {
    if (m_fitting || !model() || m_preferred.empty())
        return;
    // m_fitting stops a nested call, such as one from a viewport resize while the widths are being
    // set, from starting a second fit.
    m_fitting = true;
    // A header text never shows cut off: its column grows to it, whatever else has to give.
    std::vector<int> preferred = m_preferred;
    std::vector<int> minimum = m_minimum;
    for (size_t k = 0; k < minimum.size(); ++k) {
        const int text = m_header->TextWidth(static_cast<int>(k) + 1);
        preferred[k] = std::max(preferred[k], text);
        minimum[k] = std::max(minimum[k], text);
    }
    const std::vector<int> widths =
        FitColumnWidths(preferred, minimum, viewport()->width(), static_cast<int>(preferred.size()) - 1);
    for (size_t k = 0; k < widths.size(); ++k)
        if (columnWidth(static_cast<int>(k) + 1) != widths[k])
            setColumnWidth(static_cast<int>(k) + 1, widths[k]);
    m_fitting = false;
}

bool CGridView::viewportEvent(QEvent* event) {
    // The base handles the event first, so a resize then refits to the new viewport width.
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        FitColumns();
    return handled;
}

bool CGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_corner && event->type() == QEvent::Paint) {
        QPainter painter(m_corner);
        m_header->PaintCorner(painter, m_corner->width());
        // Returning true keeps the button from painting over the header texts.
        return true;
    }
    return QTableView::eventFilter(watched, event);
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
    // Without a selection the out values are left as they were.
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
            // Unselected cells inside the block give an empty field but keep their tab, so the
            // columns stay aligned. Example: selecting (0,1) "a" and (1,2) "b" gives
            // "a\t\r\n\tb\r\n"; the last row also ends in \r\n.
            if (column > firstColumn)
                text += '\t';
            if (selectionModel()->isSelected(model()->index(row, column)))
                text += DecimalComma(model()->index(row, column).data().toString());
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

void CGridView::MoveTo(int row, int column) {
    if (!model())
        return;
    // Only the row is clamped, so Enter on the last row stays there; the column is used as given.
    row = std::clamp(row, 0, model()->rowCount() - 1);
    const QModelIndex target = model()->index(row, column);
    setCurrentIndex(target);
    scrollTo(target);
}

QModelIndex CGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (m_tabWalk) {
        switch (action) {
        case MoveNext:
        case MovePrevious: {
            const QModelIndex next = m_tabWalk(currentIndex(), action == MoveNext);
            // An invalid result from the walk keeps the current cell.
            return next.isValid() ? next : currentIndex();
        }
        case MoveHome:
        case MoveEnd:
            if (modifiers.testFlag(Qt::ControlModifier)) {
                // Ctrl+Home asks next(invalid, true) for the walk's first cell and Ctrl+End asks
                // next(invalid, false) for its last. An invalid answer falls back to the table's
                // own move.
                const QModelIndex end = m_tabWalk(QModelIndex(), action == MoveHome);
                if (end.isValid())
                    return end;
            }
            break;
        default:
            break;
        }
    }
    return QTableView::moveCursor(action, modifiers);
}

void CGridView::LeaveGrid(bool forward) {
    // The item view's own focusNextPrevChild would walk the cells; the widget's moves the focus.
    QAbstractScrollArea::focusNextPrevChild(forward);
}

void CGridView::TabStep(bool forward, bool leave) {
    // The walk is called only when not leaving, so callers must make sure m_tabWalk is set. The
    // walk's end, an invalid index, hands the focus on as Ctrl+Tab does.
    const QModelIndex next = leave ? QModelIndex() : m_tabWalk(currentIndex(), forward);
    if (next.isValid())
        MoveTo(next.row(), next.column());
    else
        LeaveGrid(forward);
}

void CGridView::OpenMenuAtCurrent() {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // Scrolling comes first so that the cell's rectangle lies in the viewport and the menu opens
    // at its bottom-left corner.
    scrollTo(current);
    const QRect cell = visualRect(current);
    emit rowMenuRequested(current.row(), viewport()->mapToGlobal(cell.bottomLeft()));
}

void CGridView::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (event->key() == Qt::Key_F10 && shift && !control) {
        OpenMenuAtCurrent();
        return;
    }
    if (m_tabWalk && state() != EditingState &&
        (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Shift+Tab arrives as Backtab, so only a plain Tab walks forward; Ctrl turns the step
        // into leaving the grid.
        TabStep(event->key() == Qt::Key_Tab && !shift, control);
        return;
    }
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
        // Enter outside an edit moves down one row, as Enter that commits an edit does in
        // closeEditor.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            MoveTo(currentIndex().row() + 1, currentIndex().column());
            return;
        }
    }
    // Ctrl+U is the grid's fill down; every other key first does what the grid does with it.
    if (control && event->key() == Qt::Key_U) {
        // This check runs whatever the state, unlike the keys above.
        emit fillDownRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool tab =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    if (m_tabWalk && tab) {
        // Tab commits and moves on without opening the next cell: typing there starts afresh.
        const bool leave = editor->property(CGridDelegate::kLeaveGrid).toBool();
        // NoHint keeps the base from moving or opening the next cell; TabStep does the move
        // instead.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        TabStep(hint == QAbstractItemDelegate::EditNextItem, leave);
        return;
    }
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        // Enter commits and moves down, as in a spreadsheet.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        // SubmitModelCache comes from Enter in the line edit and from choosing a combo entry, so
        // both move down.
        if (currentIndex().isValid())
            MoveTo(currentIndex().row() + 1, currentIndex().column());
        return;
    }
    // Other hints, such as Escape's revert, go to the base unchanged.
    QTableView::closeEditor(editor, hint);
}

void CGridView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        OpenMenuAtCurrent();
        return;
    }
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    // A click outside every cell opens no menu.
    if (index.isValid())
        emit rowMenuRequested(index.row(), event->globalPos());
}

} // namespace veltrona
