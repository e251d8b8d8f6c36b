/*
 * A table whose cells are CKeyedItems, so sortItems compares the keys kept under kSortKeyRole and
 * not the shown text. Column 0 also carries the row's record id under kIdRole. The id travels with
 * the item when rows are sorted, so RowId, RowOfId and SelectId work on the rows as they currently
 * stand. Heading clicks go through OnHeadingClicked to SortBy, which records the column so the
 * next click on it flips the direction.
 */
#include "ui/sort_list.h"

#include <QHeaderView>

namespace veltrona {

namespace {

class CKeyedItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Numbers compare numerically only when both keys are doubles. Any other pair compares as
    // text, so int keys 10 and 9 give "10" < "9". A missing key makes both directions false, so
    // those rows count as equal.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(CSortList::kSortKeyRole);
        const QVariant theirs = other.data(CSortList::kSortKeyRole);
        if (!mine.isValid() || !theirs.isValid())
            return false;
        if (mine.typeId() == QMetaType::Double && theirs.typeId() == QMetaType::Double)
            return mine.toDouble() < theirs.toDouble();
        return mine.toString() < theirs.toString();
    }
};

} // namespace

// Example: width 40 with a title 60 pixels wide gives 76.
int CSortList::ScaledWidth(int width, const QString& title) const {
    // The widths were chosen for a smaller dialog font; a column is never narrower than its
    // title.
    return std::max(width, fontMetrics().horizontalAdvance(title) + 16);
}

CSortList::CSortList(std::vector<Column> columns, bool ascending, QWidget* parent)
    : QTableWidget(parent), m_columns(std::move(columns)), m_ascending(ascending) {
    setColumnCount(static_cast<int>(m_columns.size()));
    for (int i = 0; i < columnCount(); ++i) {
        auto* heading = new QTableWidgetItem(m_columns[i].title);
        heading->setTextAlignment(m_columns[i].alignment | Qt::AlignVCenter);
        setHorizontalHeaderItem(i, heading);
        setColumnWidth(i, ScaledWidth(m_columns[i].width, m_columns[i].title));
    }
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Compact rows as in a report list; never less than the font needs.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Example: a font 13 pixels high gives 17, and a 9-pixel font still gets the minimum of 15.
    verticalHeader()->setDefaultSectionSize(std::max(15, fontMetrics().height() + 4));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CSortList::OnHeadingClicked);
}

void CSortList::Reset(int count) {
    clearContents();
    // Going to zero rows first leaves count fresh, empty rows.
    setRowCount(0);
    setRowCount(count);
}

void CSortList::SetCell(int row, int column, const QString& text, const QVariant& sortKey) {
    auto* item = new CKeyedItem(text);
    item->setTextAlignment(m_columns[column].alignment | Qt::AlignVCenter);
    if (sortKey.isValid())
        item->setData(kSortKeyRole, sortKey);
    QTableWidgetItem* old = this->item(row, column);
    // Replacing the column 0 item would otherwise drop an id that SetRowId stored earlier.
    if (old && column == 0)
        item->setData(kIdRole, old->data(kIdRole));
    setItem(row, column, item);
}

void CSortList::SetRowId(int row, int id) {
    // The id can only be stored once column 0 has an item; before that nothing is kept.
    if (QTableWidgetItem* cell = item(row, 0))
        cell->setData(kIdRole, id);
}

int CSortList::RowId(int row) const {
    const QTableWidgetItem* cell = item(row, 0);
    // A column 0 item without an id gives 0, not -1.
    return cell ? cell->data(kIdRole).toInt() : -1;
}

int CSortList::RowOfId(int id) const {
    for (int row = 0; row < rowCount(); ++row)
        if (RowId(row) == id)
            return row;
    return -1;
}

int CSortList::FirstSelectedId() const {
    // With whole-row selection every cell of a row is listed, so the lowest row index is taken.
    const QList<QTableWidgetItem*> selected = selectedItems();
    int first = -1;
    for (const QTableWidgetItem* cell : selected)
        if (first < 0 || cell->row() < first)
            first = cell->row();
    return first < 0 ? -1 : RowId(first);
}

void CSortList::SelectId(int id) {
    const int row = RowOfId(id);
    if (row < 0) {
        clearSelection();
        return;
    }
    selectRow(row);
    // Only the current index moves here, so the selection made by selectRow stays.
    setCurrentCell(row, 0, QItemSelectionModel::Current);
    scrollToItem(item(row, 0));
}

void CSortList::SortBy(int column) {
    m_sortColumn = column;
    sortItems(column, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CSortList::OnHeadingClicked(int column) {
    // Example: sorted on column 2 ascending, a click on 2 sorts descending, while a click on 3
    // sorts column 3 ascending.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    SortBy(column);
}

} // namespace veltrona
